#pragma once

#include <array>
#include <vector>

#include "platform/InputStateSource.h"

// The keyboard, mouse and gamepad as the test sets them, read by the input service at each poll.
class ScriptedInput : public InputStateSource {
 public:
  void readKeys(std::array<bool, KeyCodes::COUNT>& down) override { down = keys; }
  MousePoint readMouse() override { return mouse; }
  GamepadSticks readSticks() override { return sticks; }

  // Exactly these keys and buttons are down from now on; the mouse stays where it is.
  void hold(const std::vector<int>& held) {
    keys.fill(false);
    for (int key : held) keys[key] = true;
  }

  std::array<bool, KeyCodes::COUNT> keys{};
  MousePoint mouse;  // game pixels
  GamepadSticks sticks;
};
