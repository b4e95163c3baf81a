#include "game/bots/RandomSource.h"

#include <ctime>

int32_t RandomSource::next() {
  // A linear congruential generator whose top 15 bits are the result: the 0..32767 range the
  // game's numbers were made for, the same on every platform.
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

void RandomSource::seedFromClock() {
  if (fixed) return;
  const auto seconds = static_cast<uint32_t>(std::time(nullptr));
  state = reseed ? reseed(seconds) : seconds;
}

void RandomSource::fixSeed(uint32_t seed) {
  state = seed;
  fixed = true;
}
