#pragma once

// A gamepad's two sticks, each axis in -1..1 (right and down positive), 0 inside the dead zone
// and everywhere when no gamepad is connected.
struct GamepadSticks {
  float leftX = 0.0f;
  float leftY = 0.0f;
  float rightX = 0.0f;
  float rightY = 0.0f;

  bool isRightStickMoved() const { return rightX != 0.0f || rightY != 0.0f; }
};
