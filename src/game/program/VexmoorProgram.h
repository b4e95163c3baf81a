#pragma once

#include "app/Game.h"
#include "game/content/LevelReload.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/content/VexmoorSession.h"
#include "game/controls/PlayCommands.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "game/program/FrameCallbacks.h"

// The whole game as the program plays it: the hub with its session, and Vexmoor's loader,
// handlers and frame callbacks, made after the game and gone before it. `start` opens the window
// and reads the content of the working directory, as the entry point does before its loop.
class ReplayPlayback;

class VexmoorProgram {
 public:
  VexmoorProgram();
  VexmoorProgram(const VexmoorProgram&) = delete;
  VexmoorProgram& operator=(const VexmoorProgram&) = delete;

  // The window, the renderer, the data files, the player's settings and progress, the GUI and the
  // audio; false when there is no window to play in (the reason is on stderr). SDL's input reaches
  // the game through the session's recorder. A replay being played (not owned; it outlives the
  // program) brings its recorded difficulty and keys instead of the player's settings, which are
  // neither read nor saved, nor is the progress, and its recorded input and clock: the game's
  // timer never sleeps (a ReplayViewer paces a replay shown in the window).
  bool start(bool watchLevel, ReplayPlayback* playback = nullptr);
  Game& game() { return theGame; }
  VexmoorSession& getSession() { return session; }

 private:
  // The game releases its audio and platform services, then its level, its subsystems and the
  // session, when it goes.
  Game theGame;
  VexmoorSession& session;
  VexmoorDataLoader dataLoader;
  LevelReload levelReload;
  PlayCommands commands;
  VexmoorButtonEventHandler buttonHandler;
  VexmoorKeyEventHandler keyHandler;
  FrameCallbacks callbacks;
};
