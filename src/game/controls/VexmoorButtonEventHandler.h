#pragma once

#include <string>

#include "gui/ButtonEventHandler.h"

class Game;
class ProgressFile;

// Vexmoor's menu commands: state changes and starting, quitting and leaving the game. "Start"
// plays the level last played in this run, "Continue" the furthest level the progress has
// reached, "New Game" the first level, each from its start. Commands compare exactly
// (case-sensitively); anything else is ignored. The game and the progress are not owned and
// outlive the handler.
class VexmoorButtonEventHandler : public ButtonEventHandler {
 public:
  VexmoorButtonEventHandler(Game& game, const ProgressFile& progress) : game(game), progress(progress) {}

  void handleButtonEvents(const std::wstring& command) override;

 private:
  Game& game;
  const ProgressFile& progress;
};
