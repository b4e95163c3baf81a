#include "game/content/VexmoorSession.h"

#include "app/Game.h"

VexmoorSession::VexmoorSession(std::optional<uint32_t> seed) {
  if (seed) bots.getRandom().fixSeed(*seed);
  bots.getRandom().setReseed([this](uint32_t clockSeconds) { return recorder.reseed(clockSeconds); });
}

Settings::Difficulty VexmoorSession::takeNextDifficulty() {
  const Settings::Difficulty next = heldDifficulty.value_or(settings.values().difficulty);
  heldDifficulty.reset();
  return next;
}

void VexmoorSession::restartLevel(Game& game, uint32_t levelIndex) {
  const LevelStart start = levelStart;
  heldDifficulty = start.difficulty;
  game.startGame(levelIndex);
  // The load gave one more helper to summon, as every load does; the run had spent some.
  bots.keepIdleHelpers(start.idleHelpers);
  levelStart = start;
}
