/*
 * Forwards state queries to the state manager. The run is reached through the running level, so it
 * is null whenever no level runs.
 */
#include "app/PlayContext.h"

#include "app/GameStateManager.h"
#include "world/Level.h"

GameState PlayContext::getCurrentState() const { return states.getCurrentState(); }
bool PlayContext::isLevelLoaded() const { return states.isLevelLoaded(); }
Level* PlayContext::getLevel() { return states.getLevel(); }

LevelRun* PlayContext::getRun() {
  Level* level = states.getLevel();
  return level ? &level->getRun() : nullptr;
}
