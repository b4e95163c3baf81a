#pragma once

#include <cstdint>

#include "data/Difficulty.h"
#include "world/LevelStatistics.h"

// One run of a level, from its load to its end: the difficulty it began with, how it has gone so
// far and the recovery after a loss. Owned by the level; the contact rules count into it, the
// controls count the player's shots, the HUD and the records read it.
struct LevelRun {
  Difficulty difficulty = Difficulty::NORMAL;
  LevelStatistics statistics;
  int32_t recoveryStepsLeft = 0;  // physics steps still without loss after a loss
};
