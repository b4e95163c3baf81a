#pragma once

#include <string>

#include "gui/ButtonEventHandler.h"

class Game;

// Vexmoor's menu commands: state changes and starting, quitting and leaving the game. Commands
// compare exactly (case-sensitively); anything else is ignored. The game is not owned and outlives
// the handler.
class VexmoorButtonEventHandler : public ButtonEventHandler {
 public:
  explicit VexmoorButtonEventHandler(Game& game) : game(game) {}

  void handleButtonEvents(const std::wstring& command) override;

 private:
  Game& game;
};
