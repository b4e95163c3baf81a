#pragma once

#include "data/GameConfiguration.h"
#include "platform/WindowArguments.h"

class Game;

// Where the program chooses its platform: the SDL window (with its icon), the debug output file,
// the renderer, the input and the timer, built from the game configuration and handed to the game.
// The entry point calls it; so do the tests that build a game the way the program does.
namespace SdlBackends {
void install(Game& game, const GameConfiguration& configuration, const WindowArguments& arguments);
}
