#pragma once

#include <string>

// The game layer's reaction to a clicked button's command.
class ButtonEventHandler {
 public:
  virtual ~ButtonEventHandler() = default;
  virtual void handleButtonEvents(const std::wstring& command) = 0;
};
