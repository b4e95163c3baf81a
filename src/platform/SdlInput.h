#pragma once

#include <memory>
#include <optional>

#include "platform/GameInput.h"
#include "platform/InputStateSource.h"

// Polled keyboard, mouse and gamepad. Reads its raw state from an InputStateSource: SDL's by
// default.
class SdlInput : public GameInput {
 public:
  SdlInput();
  explicit SdlInput(std::unique_ptr<InputStateSource> source);

  void updateKeyStates() override;
  void processInput() override;
  void processMouse() override;
  void shutdown() override {}
  MousePoint getMousePoint() const override { return mousePoint; }
  bool wasMouseClicked() const override { return mouseClicked; }

 private:
  void updateMousePoint();

  std::unique_ptr<InputStateSource> source;
  std::optional<MousePoint> lastMouseReading;  // unclamped; a change means the mouse moved
  bool mouseClicked = false;  // a left click reached the GUI in the latest poll
};
