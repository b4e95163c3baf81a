#pragma once

#include <cstdint>

// How one run of a level went, counted by the level's rules from its first physics step.
struct LevelStatistics {
  int32_t steps = 0;        // physics steps of play (60 a second at the designed frame rate)
  int32_t shots = 0;        // the player's shots fired
  int32_t hits = 0;         // the player's shots that met an enemy
  int32_t kills = 0;        // enemies killed, by the player's shots or the helpers'
  int32_t damageTaken = 0;  // hit points the player lost
  bool invincible = false;  // the player was invincible in some step: no record is kept of the run
  bool reloaded = false;    // a designer's reload built the level anew: nothing of the run is kept
};
