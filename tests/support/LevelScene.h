#pragma once

#include <cstdint>
#include <string>

#include "support/TestEnvironment.h"

// A level being played headless on the test environment, loaded from the shipped content as the
// game loads it (a shipped level by its name, or the caller's own level file added to the list
// under the given name), with a scripted, invincible player: it walks a fixed circuit, aims round
// in a circle, shoots every few frames, reloads now and then and calls out its helpers early on.
// The random numbers are the environment's fixed ones, so the same frames come out every time.
// The pixel tests and the benchmarks share it; it steps the frame's parts on their own, so that
// each can be timed.
class LevelScene {
 public:
  // How fast the player shoots. STEADY: every seventh frame, reloading every 240 frames.
  // HELD_BUTTON: as fast as a player holding the button down can fire (the rifle fires once per
  // press, so a press every other frame), reloading as soon as the clip is empty.
  enum class Pace { STEADY, HELD_BUTTON };

  // The shipped game loaded, at the main menu.
  LevelScene(int32_t width, int32_t height, Pace pace = Pace::STEADY);

  TestEnvironment& environment() { return env; }
  Game& game() { return env.game(); }
  SdlGraphics& graphics() { return env.graphics(); }
  // Loads the level and starts playing it; a level file is first added to the list under the name.
  void startLevel(const std::wstring& levelName, const std::wstring& levelFile = L"");
  // The scripted input of the given frame, read by the game's input service.
  void pollInput(int32_t frame);
  // The logic and the render lists of one frame as the main loop runs them; nothing is drawn.
  // The level stays in play: an objective shown is closed by the next frame's input.
  void runLogic() { env.game().processGameLogic(); }
  // Both of the above.
  void runLogic(int32_t frame) {
    pollInput(frame);
    runLogic();
  }
  // Draws the frame the lists hold, as the main loop does.
  void draw() { env.drawFrame(); }

 private:
  TestEnvironment env;
  Pace pace;
};
