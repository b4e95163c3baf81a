/*
 * Each frame's poll reads the mouse first, then keys and sticks, then calls the key handler and
 * then the mouse handler with the position and click. Either handler may be unset.
 */
#include "platform/SdlInput.h"

#include <utility>

#include "platform/KeyEventHandler.h"
#include "platform/MouseEventHandler.h"
#include "platform/SdlInputStateSource.h"

SdlInput::SdlInput() : SdlInput(std::make_unique<SdlInputStateSource>()) {}

SdlInput::SdlInput(std::unique_ptr<InputStateSource> stateSource) : source(std::move(stateSource)) {}

void SdlInput::updateKeyStates() {
  // Zeroed first, so any code the source leaves alone reads as up.
  std::array<bool, KeyCodes::COUNT> down{};
  source->readKeys(down);
  applyKeyStates(down);
  sticks = source->readSticks();
}

void SdlInput::processInput() {
  updateMousePoint();
  updateKeyStates();
  if (keyHandler) keyHandler->handleKeyEvents();
  processMouse();
}

void SdlInput::updateMousePoint() {
  const MousePoint reading = source->readMouse();
  // The first reading always counts as a move, so the crosshair starts at the mouse.
  const bool moved = !lastMouseReading || lastMouseReading->x != reading.x || lastMouseReading->y != reading.y;
  lastMouseReading = reading;
  // A still mouse leaves the crosshair where the gamepad put it.
  if (crosshairOnGamepad && !moved) return;
  crosshairOnGamepad = false;
  mousePoint = clampToScreen(reading);
}

void SdlInput::processMouse() {
  // A requested click counts like a first press of the left button and is spent in this poll.
  mouseClicked = keys[KeyCodes::LEFT_BUTTON].isFirstPress || clickRequested;
  clickRequested = false;
  if (mouseHandler) mouseHandler->handleMouseEvents(mousePoint, mouseClicked);
}
