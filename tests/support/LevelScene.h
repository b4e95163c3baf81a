#pragma once

#include <cstdint>
#include <string>

#include "game/HitPointDisplay.h"
#include "game/VexmoorButtonEventHandler.h"
#include "game/VexmoorKeyEventHandler.h"
#include "support/BotsTestGame.h"
#include "support/HeadlessGame.h"

class SdlGraphics;

// A level being played headless, loaded from the assets folder as the game loads it (a shipped
// one by its name, or the caller's own level file added to the list under the given name), with
// a scripted, invincible player: it walks a fixed circuit, aims round in a circle, shoots every few frames,
// reloads now and then and calls out its helpers early on. The random source is the tests' fixed
// one, so the same frames come out every time. The pixel tests and the benchmarks share it.
class LevelScene {
 public:
  // The game with its configuration, GUI and level list loaded, at the main menu.
  LevelScene(int32_t width, int32_t height);
  // Loads the level and starts playing it; a level file is first added to the list under the name.
  void startLevel(const std::wstring& levelName, const std::wstring& levelFile = L"");

  Game& game() { return headless.game; }
  SdlGraphics& graphics();
  // The scripted input of the given frame, read by the game's input service.
  void pollInput(int32_t frame);
  // The logic and the render lists of one frame as the main loop runs them; nothing is drawn.
  // The level stays in play: an objective shown is closed by the next frame's input.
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
