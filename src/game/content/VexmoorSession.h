#pragma once

#include <cstdint>
#include <optional>

#include "app/GameSession.h"
#include "game/bots/BotFactory.h"

// What Vexmoor keeps from its start to its end, across every level: the bot pools (which grow
// with each level load; the HUD's Bots line counts the idle helpers) and their random numbers.
class VexmoorSession : public GameSession {
 public:
  // With a seed the random numbers replay (the tests, the autopilot); without, they follow the clock.
  explicit VexmoorSession(std::optional<uint32_t> seed = std::nullopt);

  BotFactory& getBotFactory() { return bots; }

 private:
  BotFactory bots;
};
