#pragma once

#include <cstdint>
#include <optional>

#include "app/GameSession.h"
#include "game/bots/BotFactory.h"
#include "game/save/ProgressFile.h"
#include "game/save/SettingsFile.h"

// What Vexmoor keeps from its start to its end, across every level: the bot pools (which grow
// with each level load; the HUD's Bots line counts the idle helpers) and their random numbers, and
// the player's settings and progress (read from their files by the entry point; a test's game has
// none unless it loads them).
class VexmoorSession : public GameSession {
 public:
  // With a seed the random numbers replay (the tests, the autopilot); without, they follow the clock.
  explicit VexmoorSession(std::optional<uint32_t> seed = std::nullopt);

  BotFactory& getBotFactory() { return bots; }
  SettingsFile& getSettings() { return settings; }
  ProgressFile& getProgress() { return progress; }

 private:
  BotFactory bots;
  SettingsFile settings;
  ProgressFile progress;
};
