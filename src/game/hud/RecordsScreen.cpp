/*
 * Fills the records screen once each time it opens and empties it when it closes. write lays out a
 * heading row and, for each level, its name in amber. Below the name go one pale row per
 * difficulty with recorded bests, or one dim not-finished row. nextLine hands out the block's
 * lines in order with their colour set and returns null once all of them are used. write then
 * stops, so levels past the block's end go unlisted.
 */
#include "game/hud/RecordsScreen.h"

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/RecordText.h"
#include "game/save/ProgressFile.h"

RecordsScreen::RecordsScreen(Game& playing, const ProgressFile& kept)
    : game(playing), progress(kept), lines(*playing.getText(), LINES, TEXT_X, FIRST_LINE_Y, TEXT_WIDTH, LINE_HEIGHT) {}

void RecordsScreen::update() {
  const bool open = game.getCurrentState() == GS_RECORDS_MENU;
  if (open && !shown) write();
  if (!open && shown) lines.clear();
  shown = open;
}

std::wstring* RecordsScreen::nextLine(int32_t red, int32_t green, int32_t blue) {
  // written counts the lines handed out since write began. The block's fixed size caps the
  // listing.
  if (written == lines.count()) return nullptr;
  lines.setColour(written, red, green, blue);
  return &lines.line(written++);
}

void RecordsScreen::write() {
  lines.clear();
  written = 0;
  // Taken without a null check, so the block needs at least one line.
  std::wstring& heading = *nextLine(DIM, DIM, DIM);
  RecordText::padTo(heading, TIME_COLUMN);
  heading += L"Time";
  RecordText::padTo(heading, KILLS_COLUMN);
  heading += L"Kills";
  RecordText::padTo(heading, ACCURACY_COLUMN);
  heading += L"Accuracy";
  RecordText::padTo(heading, DAMAGE_COLUMN);
  heading += L"Damage";
  const GameStateManager& states = *game.getStateManager();
  for (uint32_t level = 0; level < states.getNumberOfLevels(); ++level) {
    std::wstring* name = nextLine(AMBER_RED, AMBER_GREEN, AMBER_BLUE);
    if (!name) return;
    *name = states.getLevelName(level);
    // The progress file keys levels by narrow strings and the state manager by wide ones.
    const std::string key = WideText::narrow(states.getLevelKey(level));
    bool any = false;
    for (int32_t difficulty = 0; difficulty < Settings::DIFFICULTIES; ++difficulty) {
      const Progress::Bests* bests = progress.values().bestsOf(key, static_cast<Settings::Difficulty>(difficulty));
      if (!bests) continue;
      any = true;
      std::wstring* line = nextLine(PALE, PALE, PALE);
      if (!line) return;
      writeBests(*line, difficulty, *bests);
    }
    // A level with no bests at any difficulty gets one dim line instead.
    if (any) continue;
    std::wstring* none = nextLine(DIM, DIM, DIM);
    if (!none) return;
    *none += NOT_FINISHED;
  }
}

void RecordsScreen::writeBests(std::wstring& line, int32_t difficulty, const Progress::Bests& bests) {
  line += L"  ";
  line += WideText::widen(Settings::DIFFICULTY_NAMES[difficulty]);
  RecordText::padTo(line, TIME_COLUMN);
  // Every best is optional. A missing one leaves its column blank, and the next padTo still lines
  // the following column up.
  if (bests.steps) RecordText::appendTime(line, *bests.steps);
  RecordText::padTo(line, KILLS_COLUMN);
  if (bests.kills) WideText::appendNumber(line, *bests.kills);
  RecordText::padTo(line, ACCURACY_COLUMN);
  if (bests.accuracy) RecordText::appendAccuracy(line, bests.accuracy->hits, bests.accuracy->shots);
  RecordText::padTo(line, DAMAGE_COLUMN);
  if (bests.damageTaken) WideText::appendNumber(line, *bests.damageTaken);
}
