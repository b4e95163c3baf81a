#pragma once

#include <array>

#include "platform/GamepadSticks.h"
#include "platform/KeyCodes.h"
#include "platform/KeyRecord.h"
#include "platform/MousePoint.h"

class KeyEventHandler;
class MouseEventHandler;

// Polled keyboard, mouse and gamepad. The per-key records, the first-press rule and who owns the
// crosshair live here so every implementation shares them; implementations supply the raw state.
class GameInput {
 public:
  virtual ~GameInput() = default;

  virtual void updateKeyStates() = 0;
  virtual void processInput() = 0;
  virtual void processMouse() = 0;
  virtual void shutdown() = 0;
  virtual MousePoint getMousePoint() const = 0;
  virtual bool wasMouseClicked() const = 0;

  bool isKeyDown(int keyCode) const { return inRange(keyCode) && keys[keyCode].isPressed; }
  bool isKeyDownForFirstTime(int keyCode) const { return inRange(keyCode) && keys[keyCode].isFirstPress; }
  const GamepadSticks& getSticks() const { return sticks; }
  // The gamepad aims: the crosshair goes to the point (game pixels, clamped to the screen) and
  // stays with the gamepad until the mouse moves.
  void placeCrosshair(MousePoint point);
  bool isCrosshairOnGamepad() const { return crosshairOnGamepad; }
  // The GUI sees a click at the crosshair in this poll, as from the left button.
  void clickAtCrosshair() { clickRequested = true; }
  void registerKeyHandler(KeyEventHandler* handler) { keyHandler = handler; }
  void registerMouseHandler(MouseEventHandler* handler) { mouseHandler = handler; }
  // Game pixels the mouse is clamped to; 0 leaves it unclamped.
  void setScreenSize(int32_t width, int32_t height) {
    screenWidth = width;
    screenHeight = height;
  }

 protected:
  // Applies one poll of raw key states (true = down now) to the records.
  void applyKeyStates(const std::array<bool, KeyCodes::COUNT>& down);
  MousePoint clampToScreen(MousePoint point) const;

  std::array<KeyRecord, KeyCodes::COUNT> keys{};
  KeyEventHandler* keyHandler = nullptr;      // not owned
  MouseEventHandler* mouseHandler = nullptr;  // not owned
  int32_t screenWidth = 0;                    // game pixels
  int32_t screenHeight = 0;
  MousePoint mousePoint;            // game pixels, clamped: where the crosshair is
  bool crosshairOnGamepad = false;  // the gamepad, not the mouse, moved the crosshair last
  bool clickRequested = false;      // a click at the crosshair asked for since the latest poll
  GamepadSticks sticks;             // as of the latest poll

 private:
  static bool inRange(int keyCode) { return keyCode >= 0 && keyCode < KeyCodes::COUNT; }
};
