#pragma once

#include "game/hud/PlayOverlay.h"
#include "game/hud/HitPointDisplay.h"
#include "game/hud/LevelGuide.h"

class Game;
class GameText;

// What Vexmoor does around the main loop: before it, the hit-point text is placed; every frame,
// right before drawing, the hit points are refreshed, coloured texts fade, the level guide shows
// what it shows and the aiming line is set. The entry point and the tests install the same callbacks.
class FrameCallbacks {
 public:
  // The game keeps calling this object: it must outlive the loop.
  void install(Game& game);
  void init(Game& game);
  void update(Game& game);

  // Coloured fading entries lose 2 of alpha each drawn frame, down to 0; entries in the font's
  // own colour keep theirs.
  static void fadeText(GameText& text);

 private:
  // Each frame, before the rest: the ambience loops while a level is on screen and stops when
  // play is left.
  static void followAmbience(Game& game);
  // Drawn with the level, under the GUI: installed with the callbacks, so it must outlive the game.
  PlayOverlay overlay;

  HitPointDisplay hitPoints;
  LevelGuide guide;
};
