#pragma once

#include "game/HitPointDisplay.h"
#include "game/PlayOverlay.h"

class Game;
class GameText;

// What Vexmoor does around the main loop: before it, the hit-point text is placed; every frame,
// right before drawing, the hit points are refreshed, coloured texts fade, the aiming line is set
// and the ambience follows play. The play overlay goes on the render lists with the level. The
// entry point and the tests install the same callbacks.
class FrameCallbacks {
 public:
  // The game keeps calling this object: it must outlive the game.
  void install(Game& game);
  void init(Game& game);
  void update(Game& game);

  // Coloured fading entries lose 2 of alpha each drawn frame, down to 0; entries in the font's
  // own colour keep theirs.
  static void fadeText(GameText& text);

 private:
  // The ambience loops while a level is on screen and stops when play is left.
  static void followAmbience(Game& game);

  HitPointDisplay hitPoints;
  PlayOverlay overlay;
};
