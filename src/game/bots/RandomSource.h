#pragma once

#include <cstdint>
#include <functional>

// The game's one stream of random numbers: every wander leg, wander direction and dying shout
// draws from it. By default it is seeded again from the clock (whole seconds) each time a roaming
// bot is placed, as the game always did; once a seed is fixed (a test, the autopilot) the clock is
// no longer read, so the same inputs give the same game. A replay hears each value taken from the
// clock (to write it down) or hands back the value written down in place of the clock's.
class RandomSource {
 public:
  static constexpr int32_t MAX = 32767;
  // Takes the clock's seconds and returns the seed to use.
  using Reseed = std::function<uint32_t(uint32_t clockSeconds)>;

  // The next number in 0..MAX.
  int32_t next();
  void seedFromClock();
  void fixSeed(uint32_t seed);
  // Where the stream stands, to start a replay from.
  uint32_t getState() const { return state; }
  bool isFixed() const { return fixed; }
  // Continues the stream from a state written down, the clock still read at each re-seed.
  void setState(uint32_t newState) { state = newState; }
  // Empty: the clock's value is the seed.
  void setReseed(Reseed hook) { reseed = std::move(hook); }

 private:
  uint32_t state = 1;
  bool fixed = false;
  Reseed reseed;
};
