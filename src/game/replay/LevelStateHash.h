#pragma once

#include <string>

#include "game/replay/Replay.h"

class PlayContext;

// The hash of the running level's state that a replay checks every CHECK_INTERVAL frames: the
// positions, velocities and hit points of the player and of every bot in play, the player's
// ammunition, the bots alive, the objectives reached and the game's state. Floats are hashed by
// their bits: a replay must match exactly.
class LevelStateHash {
 public:
  // All zero when no level runs.
  static Replay::StateHash of(PlayContext& play);
  // What differs between the recorded hash and the one played, as "positions, hit points".
  static std::string differences(const Replay::StateHash& recorded, const Replay::StateHash& played);
};
