#pragma once

#include "platform/InputStateSource.h"

// Keyboard, mouse and gamepad state set by a test, read by the input service each poll.
class FakeInputSource : public InputStateSource {
 public:
  void readKeys(std::array<bool, KeyCodes::COUNT>& down) override { down = keys; }
  MousePoint readMouse() override { return mouse; }
  GamepadSticks readSticks() override { return sticks; }

  std::array<bool, KeyCodes::COUNT> keys{};
  MousePoint mouse;
  GamepadSticks sticks;
};
