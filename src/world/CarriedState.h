#pragma once

#include <cstdint>

// What a level run carries over beyond its files, into a level built anew (a designer's reload,
// a replay of one) and out of the level when it goes: the player's place, hit points and rounds,
// and the objectives reached.
struct CarriedState {
  float x = 0.0f;  // world pixels
  float y = 0.0f;
  int16_t hitPoints = 0;
  uint16_t ammoInClip = 0;
  uint16_t ammoReserve = 0;
  int32_t objectivesReached = 0;  // the script's event counter
};
