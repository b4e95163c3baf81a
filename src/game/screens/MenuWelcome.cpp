/*
 * Writes the main menu's welcome line once each time the menu opens and clears it when the menu
 * closes. update keeps the open state from frame to frame, and write picks the returning or
 * new-player text from the furthest listed level in the progress.
 */
#include "game/screens/MenuWelcome.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "game/hud/Palette.h"
#include "game/save/ProgressFile.h"
#include "game/save/ProgressRecorder.h"

MenuWelcome::MenuWelcome(PlayContext& playing, const ProgressFile& kept)
    : play(playing), progress(kept), line(*playing.getText(), 1, TEXT_X, TEXT_Y, TEXT_WIDTH, LINE_HEIGHT) {}

void MenuWelcome::update() {
  const bool open = play.getCurrentState() == GS_MAIN_MENU;
  // The line is only written on the frame the menu opens.
  if (open && !shown) write();
  if (!open && shown) line.clear();
  shown = open;
}

void MenuWelcome::write() {
  std::wstring& text = line.line(0);
  // As Continue finds it: only a level of the list.
  const std::optional<uint32_t> furthest = ProgressRecorder::listedFurthestLevel(play, progress.values());
  if (!furthest) {
    text = NEW_PLAYER;
    line.setColour(0, Palette::PALE_GREY);
    return;
  }
  text = RETURNING;
  text += play.getStateManager()->getLevels().at(*furthest).name;
  line.setColour(0, Palette::AMBER);
}
