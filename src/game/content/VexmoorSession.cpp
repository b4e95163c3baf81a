#include "game/content/VexmoorSession.h"

#include "app/GameStateManager.h"
#include "app/PlayContext.h"

VexmoorSession::VexmoorSession(std::optional<uint32_t> seed) {
  if (seed) bots.getRandom().fixSeed(*seed);
  bots.getRandom().setReseed([this](uint32_t clockSeconds) { return recorder.reseed(clockSeconds); });
}

Settings::Difficulty VexmoorSession::takeNextDifficulty() {
  const Settings::Difficulty next = heldDifficulty.value_or(settings.values().difficulty);
  heldDifficulty.reset();
  return next;
}

void VexmoorSession::restartLevel(PlayContext& play, uint32_t levelIndex) {
  const LevelStart start = levelStart;
  heldDifficulty = start.difficulty;
  play.getStateManager()->startLevel(play, levelIndex);
  // The load gave one more helper to summon, as every load does; the run had spent some.
  bots.keepIdleHelpers(start.idleHelpers);
  levelStart = start;
}
