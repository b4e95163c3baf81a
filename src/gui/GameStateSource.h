#pragma once

#include "gui/GameState.h"

// Tells what the application is doing now, which decides the screen the GUI shows. The state
// manager implements it.
class GameStateSource {
 public:
  virtual ~GameStateSource() = default;
  virtual GameState getCurrentState() const = 0;
};
