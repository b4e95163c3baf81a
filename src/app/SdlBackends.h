#pragma once

#include <memory>

#include "data/GameConfiguration.h"
#include "platform/GameTimer.h"
#include "platform/InputStateSource.h"
#include "platform/WindowArguments.h"

class Game;

// Where the program chooses its platform: the SDL window (with its icon), the debug output file,
// the renderer, the input and the timer, built from the game configuration and handed to the game.
// The entry point calls it; so do the tests that build a game the way the program does. The input
// reads SDL's keyboard, mouse and gamepad, and the timer SDL's clock, unless others are given (a
// recording around SDL's input, a replay's input and clock).
namespace SdlBackends {
void install(Game& game, const GameConfiguration& configuration, const WindowArguments& arguments,
             std::unique_ptr<InputStateSource> inputSource = nullptr, std::unique_ptr<GameTimer> timer = nullptr);
}
