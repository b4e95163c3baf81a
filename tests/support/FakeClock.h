#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SdlTimer.h"

// The tests' clock in milliseconds: it stands still while the game works and moves only when the
// timer sleeps or the test moves it, so frame timing is the same on every machine.
class FakeClock {
 public:
  // The game's frame timer reading this clock; the clock must outlive it.
  std::unique_ptr<SdlTimer> makeTimer() { return std::make_unique<SdlTimer>(reader(), sleeper()); }
  // The clock's reading and its sleep, for whatever takes them; the clock must outlive them.
  SdlTimer::Clock reader() {
    return [this] { return now; };
  }
  SdlTimer::Sleeper sleeper() {
    return [this](uint32_t millis) {
      sleeps.push_back(millis);
      now += millis;
    };
  }

  uint32_t now = 0;
  std::vector<uint32_t> sleeps;  // each sleep's length, in order
};
