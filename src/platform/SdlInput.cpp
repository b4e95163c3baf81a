#include "platform/SdlInput.h"

#include <algorithm>
#include <utility>

#include "platform/KeyEventHandler.h"
#include "platform/MouseEventHandler.h"
#include "platform/SdlInputStateSource.h"

SdlInput::SdlInput() : SdlInput(std::make_unique<SdlInputStateSource>()) {}

SdlInput::SdlInput(std::unique_ptr<InputStateSource> stateSource) : source(std::move(stateSource)) {}

void SdlInput::updateKeyStates() {
  std::array<bool, KeyCodes::COUNT> down{};
  source->readKeys(down);
  applyKeyStates(down);
}

void SdlInput::processInput(Game& game) {
  updateMousePoint();
  updateKeyStates();
  if (keyHandler) keyHandler->handleKeyEvents(game);
  processMouse(game);
}

void SdlInput::updateMousePoint() {
  MousePoint point = source->readMouse();
  if (screenWidth > 0 && screenHeight > 0) {
    point.x = std::clamp(point.x, 0, screenWidth - 1);
    point.y = std::clamp(point.y, 0, screenHeight - 1);
  }
  mousePoint = point;
}

void SdlInput::processMouse(Game& game) {
  mouseClicked = source->isLeftButtonDown() && keys[KeyCodes::LEFT_BUTTON].isFirstPress;
  if (mouseHandler) mouseHandler->handleMouseEvents(game, mousePoint, mouseClicked);
}
