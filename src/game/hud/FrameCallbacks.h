#pragma once

#include "game/hud/HitFeedback.h"
#include "game/hud/HitPointDisplay.h"
#include "game/hud/LevelGuide.h"
#include "game/hud/MenuWelcome.h"
#include "game/hud/ObjectiveCard.h"
#include "game/hud/PlayOverlay.h"
#include "game/hud/RecordsScreen.h"
#include "game/hud/ResultsCard.h"
#include "game/hud/SoundCues.h"
#include "game/hud/ThreatMarks.h"
#include "game/save/ProgressRecorder.h"

class Game;
class GameText;
class SettingsFile;
class VexmoorSession;

// What Vexmoor does around the main loop: before it, the hit-point text is placed; every frame,
// right before drawing, the hit points are refreshed, coloured texts fade, the level guide shows
// what it shows, the threat marks point to hidden attackers, with the results card of a finished
// level, the objective screen its words, the main menu its welcome, the Records screen its table,
// and the aiming line is set (when the settings want it). The effects, the sounds of play and the
// progress listen to the game's play events. The entry point and the tests install the same
// callbacks. The game and the session (the pools, the settings) are not owned and outlive the
// callbacks, which the game calls until they go.
class FrameCallbacks {
 public:
  FrameCallbacks(Game& game, VexmoorSession& session);
  ~FrameCallbacks();
  FrameCallbacks(const FrameCallbacks&) = delete;
  FrameCallbacks& operator=(const FrameCallbacks&) = delete;

  void install();
  void init();
  void update();

  // Coloured fading entries lose 2 of alpha each drawn frame, down to 0; entries in the font's
  // own colour keep theirs.
  static void fadeText(GameText& text);

 private:
  // Each frame, before the rest: the ambience loops while a level is on screen and stops when
  // play is left.
  void followAmbience();

  Game& game;
  const SettingsFile& settings;
  // Drawn with the level, under the GUI.
  PlayOverlay overlay;
  HitPointDisplay hitPoints;
  LevelGuide guide;
  ThreatMarks threats;
  HitFeedback hitFeedback;
  SoundCues soundCues;
  ProgressRecorder recorder;
  ResultsCard resultsCard;
  ObjectiveCard objectiveCard;
  RecordsScreen records;
  MenuWelcome welcome;
};
