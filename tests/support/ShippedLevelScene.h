#pragma once

#include <cstdint>
#include <string>

#include "game/HitPointDisplay.h"
#include "game/VexmoorButtonEventHandler.h"
#include "game/VexmoorKeyEventHandler.h"
#include "support/BotsTestGame.h"
#include "support/HeadlessGame.h"

class SdlGraphics;

// A shipped level being played headless, loaded from the assets folder as the game loads it,
// with a scripted player: it walks a fixed circuit, aims round in a circle, shoots every few
// frames, reloads now and then and calls out its helpers early on. The random source is the tests' fixed one, so the
// same frames come out every time. The pixel tests and the frame benchmarks share it.
class ShippedLevelScene {
 public:
  ShippedLevelScene(const std::wstring& levelName, int32_t width, int32_t height);

  Game& game() { return headless.game; }
  SdlGraphics& graphics();
  // The scripted input of the given frame, read by the game's input service.
  void pollInput(int32_t frame);
  // The logic and the render lists of one frame as the main loop runs them; nothing is drawn.
  void runLogic();
  // Both of the above.
  void runLogic(int32_t frame) {
    pollInput(frame);
    runLogic();
  }
  // Draws the frame the lists hold, as the main loop does.
  void draw();

 private:
  botstest::InAssetsFolder inAssets;
  // The handlers outlive the game that refers to them.
  VexmoorButtonEventHandler buttonHandler;
  VexmoorKeyEventHandler keyHandler;
  HitPointDisplay hitPoints;
  HeadlessGame headless;
};
