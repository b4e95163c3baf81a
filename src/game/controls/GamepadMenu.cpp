#include "game/controls/GamepadMenu.h"

#include <cstdint>

#include "app/Game.h"
#include "gui/Button.h"
#include "gui/GameGUI.h"
#include "gui/ScreenGUI.h"
#include "platform/GameInput.h"

namespace {
// -1, 0 or +1: the D-pad's step through the buttons in this poll.
int32_t dpadStep(const GameInput& input) {
  if (input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_DPAD_DOWN) || input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_DPAD_RIGHT)) {
    return 1;
  }
  if (input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_DPAD_UP) || input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_DPAD_LEFT)) {
    return -1;
  }
  return 0;
}
}  // namespace

void GamepadMenu::handle(Game& game) {
  GameInput& input = *game.getInput();
  const ScreenGUI* screen = game.getGUI()->getScreen(game.getCurrentState());
  if (!screen || screen->getButtons().empty()) return;
  if (const int32_t step = dpadStep(input)) {
    const auto& buttons = screen->getButtons();
    const auto count = static_cast<int32_t>(buttons.size());
    // The button the cursor is on now (as the GUI saw it last poll); from none, the first or last.
    int32_t focused = -1;
    for (int32_t i = 0; i < count && focused < 0; ++i) {
      if (buttons[static_cast<size_t>(i)]->isMouseOver()) focused = i;
    }
    const int32_t next = focused < 0 ? (step > 0 ? 0 : count - 1) : (focused + step + count) % count;
    const Button& button = *buttons[static_cast<size_t>(next)];
    input.placeCrosshair({button.getX() + button.getWidth() / 2, button.getY() + button.getHeight() / 2});
  }
  if (input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_A)) input.clickAtCrosshair();
}
