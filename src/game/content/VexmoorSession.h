#pragma once

#include <cstdint>
#include <cstddef>
#include <optional>

#include "app/GameSession.h"
#include "game/bots/BotFactory.h"
#include "game/replay/ReplayRecorder.h"
#include "game/save/ProgressFile.h"
#include "game/save/SettingsFile.h"

class PlayContext;

// What Vexmoor keeps from its start to its end, across every level: the bot pools (which grow
// with each level load; the HUD's Bots line counts the idle helpers) and their random numbers, and
// the player's settings and progress (read from their files by the entry point; a test's game has
// none unless it loads them), and the recorder of the levels played (recording only once it has a
// folder). The level scripts' runs go to the recorder, or to a replay being played back in its place.
class VexmoorSession : public GameSession {
 public:
  // With a seed the random numbers replay (the tests, the autopilot); without, they follow the clock.
  explicit VexmoorSession(std::optional<uint32_t> seed = std::nullopt);

  BotFactory& getBotFactory() { return bots; }
  SettingsFile& getSettings() { return settings; }
  ProgressFile& getProgress() { return progress; }
  ReplayRecorder& getRecorder() { return recorder; }
  ScriptRunJournal* getScriptJournal() { return scriptJournal; }
  // Not owned; it outlives every level built from now on.
  void setScriptJournal(ScriptRunJournal* journal) { scriptJournal = journal; }

  // What the level last loaded began with, beyond what its files give: its difficulty (the
  // settings' at its load) and the helpers left to summon.
  struct LevelStart {
    Settings::Difficulty difficulty = Settings::Difficulty::NORMAL;
    size_t idleHelpers = 0;
  };
  const LevelStart& getLevelStart() const { return levelStart; }
  // The difficulty of the next level to load: the settings' (none held) or one held for it.
  Settings::Difficulty takeNextDifficulty();
  // Loads that level again as it began: its difficulty, its helpers and what its files give.
  void restartLevel(PlayContext& play, uint32_t levelIndex);
  // Called by the loader once a level is built.
  void noteLevelStart(Settings::Difficulty difficulty) { levelStart = {difficulty, bots.helperPoolSize()}; }

 private:
  BotFactory bots;
  SettingsFile settings;
  ProgressFile progress;
  ReplayRecorder recorder{bots, settings};
  ScriptRunJournal* scriptJournal = &recorder;
  LevelStart levelStart;
  std::optional<Settings::Difficulty> heldDifficulty;
};
