/*
 * Updates per-key press records each poll and clamps the crosshair to the screen.
 */
#include "platform/GameInput.h"

#include <algorithm>

void GameInput::applyKeyStates(const std::array<bool, KeyCodes::COUNT>& down) {
  // Held for three polls, a key reads first press true, false, false; a release clears both flags.
  for (int code = 0; code < KeyCodes::COUNT; ++code) {
    KeyRecord& key = keys[code];
    key.isPressed = down[code];
    if (!key.isPressed) {
      key.wasHeldDown = false;
      key.isFirstPress = false;
    } else if (key.wasHeldDown) {
      key.isFirstPress = false;
    } else {
      key.wasHeldDown = true;
      key.isFirstPress = true;
    }
  }
}

MousePoint GameInput::clampToScreen(MousePoint point) const {
  // With width 320, x stays in 0..319; a zero size leaves the point as it is.
  if (screenWidth > 0 && screenHeight > 0) {
    point.x = std::clamp(point.x, 0, screenWidth - 1);
    point.y = std::clamp(point.y, 0, screenHeight - 1);
  }
  return point;
}

void GameInput::placeCrosshair(MousePoint point) {
  mousePoint = clampToScreen(point);
  crosshairOnGamepad = true;
}
