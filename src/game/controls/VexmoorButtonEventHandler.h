#pragma once

#include <string>

#include "gui/ButtonEventHandler.h"

class PlayContext;
class PlayCommands;
class VexmoorSession;

// Vexmoor's menu commands: state changes and leaving the game at once; starting and quitting a
// level queued for the frame's command step. "Start"
// plays the level last played in this run, "Continue" the furthest level the progress has
// reached, "New Game" the first level, each from its start; "Try Again" the level just lost, as it
// began (its difficulty and helpers too). Commands compare exactly (case-sensitively); anything
// else is ignored. The game, the session (the progress) and the queue are not owned and outlive the
// handler.
class VexmoorButtonEventHandler : public ButtonEventHandler {
 public:
  VexmoorButtonEventHandler(PlayContext& play, VexmoorSession& session, PlayCommands& commands)
      : play(play), session(session), commands(commands) {}

  void handleButtonEvents(const std::wstring& command) override;

 private:
  PlayContext& play;
  VexmoorSession& session;
  PlayCommands& commands;
};
