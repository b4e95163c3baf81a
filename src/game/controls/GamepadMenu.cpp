#include "game/controls/GamepadMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "app/PlayContext.h"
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

void GamepadMenu::handle(PlayContext& play) {
  GameInput& input = *play.getInput();
  const ScreenGUI* screen = play.getGUI()->getScreen(play.getCurrentState());
  if (!screen || screen->getButtons().empty()) return;
  if (const int32_t step = dpadStep(input)) {
    const auto& buttons = screen->getButtons();
    // The button the cursor is on now (as the GUI saw it last poll); from none, the first or last.
    const Button* focused = nullptr;
    for (const auto& button : buttons) {
      if (!focused && button->isMouseOver()) focused = button.get();
    }
    const Button& next = nextInScreenOrder(buttons, focused, step);
    input.placeCrosshair({next.getX() + next.getWidth() / 2, next.getY() + next.getHeight() / 2});
  }
  if (input.isKeyDownForFirstTime(KeyCodes::GAMEPAD_A)) input.clickAtCrosshair();
}

const Button& GamepadMenu::nextInScreenOrder(const std::vector<std::unique_ptr<Button>>& buttons, const Button* from,
                                             int32_t step) {
  // Screen order: columns left to right, each top to bottom.
  auto before = [](const Button& a, const Button& b) {
    return a.getX() != b.getX() ? a.getX() < b.getX() : a.getY() < b.getY();
  };
  // Forwards: the first button after the one focused, or the very first; backwards the same way
  // round. Found by one pass, so a press allocates nothing.
  auto comesFirst = [&](const Button& a, const Button& b) { return step > 0 ? before(a, b) : before(b, a); };
  const Button* next = nullptr;
  const Button* wrapped = nullptr;
  for (const auto& candidate : buttons) {
    const Button& button = *candidate;
    if (!wrapped || comesFirst(button, *wrapped)) wrapped = &button;
    if (from && comesFirst(*from, button) && (!next || comesFirst(button, *next))) next = &button;
  }
  return next ? *next : *wrapped;
}
