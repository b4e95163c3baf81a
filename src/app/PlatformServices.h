#pragma once

#include <memory>

class GameAudio;
class GameGraphics;
class GameInput;
class GameOS;
class GameTimer;

// The platform's services and the audio, installed by the entry point once the window is chosen
// (none before then, and none in a test that installs none). The program owns them and releases
// them together, the renderer before the window it draws in.
struct PlatformServices {
  std::unique_ptr<GameGraphics> graphics;
  std::unique_ptr<GameInput> input;
  std::unique_ptr<GameOS> os;
  std::unique_ptr<GameTimer> timer;
  std::unique_ptr<GameAudio> audio;
};
