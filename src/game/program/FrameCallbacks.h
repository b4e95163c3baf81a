#pragma once

#include "game/hud/HitFeedback.h"
#include "game/hud/HitPointDisplay.h"
#include "game/hud/LevelGuide.h"
#include "game/screens/MenuWelcome.h"
#include "game/screens/ObjectiveCard.h"
#include "game/hud/PlayOverlay.h"
#include "game/screens/RecordsScreen.h"
#include "game/screens/ResultsCard.h"
#include "game/hud/SoundCues.h"
#include "game/hud/ThreatMarks.h"
#include "game/save/ProgressRecorder.h"

class PlayContext;
class GameText;
class SettingsFile;
class LevelBriefing;
class VexmoorSession;

// What Vexmoor does around the main loop: before it, the hit-point text is placed; every frame,
// right before drawing, the hit points are refreshed, coloured texts fade, the level guide shows
// what it shows, the threat marks point to hidden attackers, with the results card of a finished
// level, the objective screen its words, the main menu its welcome, the Records screen its table,
// and the aiming line is set (when the settings want it). The effects, the sounds of play and the
// progress listen to the game's play events. The entry point and the tests install the same
// callbacks and have the game call `init` before its loop and `update` in each drawn frame. The
// play context, the session (the pools, the settings) and the loader (the level's objectives and
// the arrows' images) are not owned and outlive the callbacks.
class FrameCallbacks {
 public:
  FrameCallbacks(PlayContext& play, VexmoorSession& session, LevelBriefing& loader);
  ~FrameCallbacks();
  FrameCallbacks(const FrameCallbacks&) = delete;
  FrameCallbacks& operator=(const FrameCallbacks&) = delete;

  // Listens to the play events and draws the overlay with the level, until the callbacks go.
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

  PlayContext& play;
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
