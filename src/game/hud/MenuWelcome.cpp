/*
 * Writes the main menu's one-line welcome. update writes it once on the frame the menu opens and
 * empties it on the frame it closes, with shown holding what the previous frame saw. A player
 * whose saved furthest level is on the state manager's list is greeted in amber as returning, with
 * that level's name. Anyone else gets the new player's line in pale grey.
 */
#include "game/hud/MenuWelcome.h"

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/save/ProgressFile.h"

namespace {
constexpr int32_t AMBER_RED = 232, AMBER_GREEN = 192, AMBER_BLUE = 104;
constexpr int32_t PALE = 235;
}  // namespace

MenuWelcome::MenuWelcome(Game& playing, const ProgressFile& kept)
    : game(playing), progress(kept), line(*playing.getText(), 1, TEXT_X, TEXT_Y, TEXT_WIDTH, LINE_HEIGHT) {}

void MenuWelcome::update() {
  const bool open = game.getCurrentState() == GS_MAIN_MENU;
  if (open && !shown) write();
  if (!open && shown) line.clear();
  shown = open;
}

void MenuWelcome::write() {
  const GameStateManager& states = *game.getStateManager();
  std::wstring& text = line.line(0);
  // As Continue finds it: only a level of the list.
  const uint32_t furthest = states.findLevelKey(WideText::widen(progress.values().furthestLevel));
  // Any index at or past the level count means no listed level, and that player counts as new.
  if (furthest >= states.getNumberOfLevels()) {
    text = NEW_PLAYER;
    line.setColour(0, PALE, PALE, PALE);
    return;
  }
  text = RETURNING;
  text += states.getLevelName(furthest);
  line.setColour(0, AMBER_RED, AMBER_GREEN, AMBER_BLUE);
}
