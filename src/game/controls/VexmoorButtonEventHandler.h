#pragma once

#include <string>

#include "gui/ButtonEventHandler.h"

class Game;
class VexmoorSession;

// Vexmoor's menu commands: state changes and starting, quitting and leaving the game. "Start"
// plays the level last played in this run, "Continue" the furthest level the progress has
// reached, "New Game" the first level, each from its start; "Try Again" the level just lost, as it
// began (its difficulty and helpers too). Commands compare exactly (case-sensitively); anything
// else is ignored. The game and the session (the progress, the level's start) are not owned and
// outlive the handler.
class VexmoorButtonEventHandler : public ButtonEventHandler {
 public:
  VexmoorButtonEventHandler(Game& game, VexmoorSession& session) : game(game), session(session) {}

  void handleButtonEvents(const std::wstring& command) override;

 private:
  Game& game;
  VexmoorSession& session;
};
