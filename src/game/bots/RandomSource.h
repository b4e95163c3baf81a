#pragma once

#include <cstdint>

// The game's one stream of random numbers: every wander leg, wander direction and dying shout
// draws from it. By default it is seeded again from the clock (whole seconds) each time a roaming
// bot is placed, as the game always did; once a seed is fixed (a test, a replay) the clock is no
// longer read, so the same inputs give the same game.
class RandomSource {
 public:
  static constexpr int32_t MAX = 32767;

  // The next number in 0..MAX.
  int32_t next();
  void seedFromClock();
  void fixSeed(uint32_t seed);

 private:
  uint32_t state = 1;
  bool fixed = false;
};
