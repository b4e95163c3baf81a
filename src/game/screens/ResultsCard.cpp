/*
 * Fills the card's four lines once each time the level becomes complete, from the recorder's last
 * result, and clears them when it stops being complete. While complete, it also puts the panel
 * image on the GUI list every frame. update() compares the completion state with last frame's
 * through shown, so write() runs once per completion instead of every frame. The panel texture is
 * loaded at most once per card, guarded by panelTried.
 */
#include "game/screens/ResultsCard.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/Palette.h"
#include "game/screens/RecordText.h"
#include "game/save/ProgressRecorder.h"
#include "graphics/GameGraphics.h"
#include "graphics/RenderList.h"
#include "graphics/TextureManager.h"

namespace {
// Indexed by the Line enum, so the order must stay TIME, KILLS, ACCURACY, DAMAGE.
const wchar_t* const LABELS[ResultsCard::LINES] = {L"Time", L"Kills", L"Accuracy", L"Damage taken"};
}  // namespace

ResultsCard::ResultsCard(PlayContext& playing, const ProgressRecorder& levelRecorder)
    : play(playing), recorder(levelRecorder), lines(*playing.getText(), LINES, TEXT_X, FIRST_LINE_Y, TEXT_WIDTH, LINE_HEIGHT) {}

void ResultsCard::update() {
  const bool complete = play.getStateManager()->isLevelComplete();
  // Only on the frame completion begins, so the lines are not rebuilt while the card stays up.
  if (complete && !shown) write();
  if (!complete && shown) lines.clear();
  shown = complete;
  GameGraphics* graphics = play.getGraphics();
  if (!complete || !graphics) return;
  // panelTried is set before the load, so a load that returns FAILED_LOAD is not tried again on
  // later frames.
  if (!panelTried) {
    panelTried = true;
    panelId = graphics->getGUITextureManager()->loadTexture(PANEL_IMAGE);
  }
  // Under the texts, which are drawn after the GUI's items.
  if (panelId != TextureManager::FAILED_LOAD) {
    graphics->getGUIRenderList()->addRenderItem(panelId, PANEL_X, PANEL_Y, 0, 255, PANEL_WIDTH, PANEL_HEIGHT, 0.0f);
  }
}

void ResultsCard::write() {
  const ProgressRecorder::Result& result = recorder.lastResult();
  const LevelStatistics& run = result.run;
  // Same order as the Line enum and LABELS, so newBest[index] belongs to the line being written.
  const bool newBest[LINES] = {result.newBests.steps, result.newBests.kills, result.newBests.accuracy,
                               result.newBests.damageTaken};
  for (int32_t index = 0; index < LINES; ++index) {
    std::wstring& line = lines.line(index);
    line.clear();
    line += LABELS[index];
    // "Kills" is 5 characters and is padded to 14, so every value starts in the same column.
    RecordText::padTo(line, VALUE_COLUMN);
    switch (index) {
      case TIME: RecordText::appendTime(line, run.steps); break;
      case KILLS: WideText::appendNumber(line, run.kills); break;
      case ACCURACY: RecordText::appendAccuracy(line, run.hits, run.shots); break;
      // The default only ever sees DAMAGE, since the loop stops before LINES.
      default: WideText::appendNumber(line, run.damageTaken); break;
    }
    if (newBest[index]) {
      RecordText::padTo(line, NEW_BEST_COLUMN);
      line += NEW_BEST;
      lines.setColour(index, Palette::AMBER);
    } else {
      lines.setColour(index, Palette::PALE_GREY);
    }
  }
}
