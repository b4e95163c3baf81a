/*
 * Fills the Records screen's lines once each time it opens: a title naming the current difficulty,
 * a column heading, then one row a level of the state manager's list. A row shows the level's
 * bests at that difficulty, or the not-finished mark. nextLine hands out the text lines in order
 * with their colours and gives none once all are used, so levels past the last line are left out.
 */
#include "game/screens/RecordsScreen.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/Palette.h"
#include "game/screens/RecordText.h"
#include "game/save/ProgressFile.h"
#include "game/save/SettingsFile.h"

RecordsScreen::RecordsScreen(PlayContext& playing, const ProgressFile& kept, const SettingsFile& chosen)
    : play(playing), progress(kept), settings(chosen), lines(*playing.getText(), LINES, TEXT_X, FIRST_LINE_Y, TEXT_WIDTH, LINE_HEIGHT) {}

void RecordsScreen::update() {
  const bool open = play.getCurrentState() == GS_RECORDS_MENU;
  if (open && !shown) write();
  if (!open && shown) lines.clear();
  shown = open;
}

std::wstring* RecordsScreen::nextLine(Colour colour) {
  // written counts the lines given out since the last write.
  if (written == lines.count()) return nullptr;
  lines.setColour(written, colour);
  return &lines.line(written++);
}

void RecordsScreen::write() {
  // Clearing and resetting the count lets a reopened screen write from its first line again.
  lines.clear();
  written = 0;
  const Settings::Difficulty difficulty = settings.values().difficulty;
  std::wstring& title = *nextLine(Palette::AMBER);
  title = RECORDS_AT;
  title += WideText::widen(Settings::DIFFICULTY_NAMES[static_cast<int32_t>(difficulty)]);
  std::wstring& heading = *nextLine(Palette::DIM_GREY);
  heading += L"Level";
  RecordText::padTo(heading, TIME_COLUMN);
  heading += L"Time";
  RecordText::padTo(heading, KILLS_COLUMN);
  heading += L"Kills";
  RecordText::padTo(heading, ACCURACY_COLUMN);
  heading += L"Accuracy";
  RecordText::padTo(heading, DAMAGE_COLUMN);
  heading += L"Damage";
  const GameStateManager& states = *play.getStateManager();
  for (uint32_t level = 0; level < states.getLevels().size(); ++level) {
    // Bests are looked up by the level's key at the chosen difficulty. A level without bests is
    // written in dim grey with NOT_FINISHED.
    const Progress::Bests* bests = progress.values().bestsOf(WideText::narrow(states.getLevels().at(level).key), difficulty);
    std::wstring* line = nextLine(bests ? Palette::PALE_GREY : Palette::DIM_GREY);
    if (!line) return;
    *line = states.getLevels().at(level).name;
    RecordText::padTo(*line, TIME_COLUMN);
    if (bests) {
      writeBests(*line, *bests);
    } else {
      *line += NOT_FINISHED;
    }
  }
}

void RecordsScreen::writeBests(std::wstring& line, const Progress::Bests& bests) {
  // Each best may be missing. Its column is then left blank, and the padding still lines up the
  // columns after it.
  if (bests.steps) RecordText::appendTime(line, *bests.steps);
  RecordText::padTo(line, KILLS_COLUMN);
  if (bests.kills) WideText::appendNumber(line, *bests.kills);
  RecordText::padTo(line, ACCURACY_COLUMN);
  if (bests.accuracy) RecordText::appendAccuracy(line, bests.accuracy->hits, bests.accuracy->shots);
  RecordText::padTo(line, DAMAGE_COLUMN);
  if (bests.damageTaken) WideText::appendNumber(line, *bests.damageTaken);
}
