/*
 * Builds a level's members, runs its frame and draw order, and moves the player's state and
 * objective count out of one level run and into another.
 */
#include "world/Level.h"

#include <algorithm>

// The world and sprites are declared before the physics, so the references it is given are to
// members already built.
Level::Level(uint32_t levelIndex)
    : index(levelIndex), scriptFile(defaultScriptFile(levelIndex)), physics(world, sprites) {}

std::string Level::defaultScriptFile(uint32_t levelIndex) {
  // Widened to 64 bits before adding one, so index 4294967295 gives 4294967296 rather than
  // wrapping to 0.
  return "TileEventScript" + std::to_string(static_cast<uint64_t>(levelIndex) + 1) + ".lua";
}

void Level::update(const Viewport& viewport, const GameInput& input, TextGenerator* text) {
  sprites.update({viewport, input, text, physics});
  world.updateFogOfWar(sprites.getPlayer());
  physics.updatePhysics();
}

void Level::addRenderItems(RenderList& list, const Viewport& viewport) {
  world.addLayerRenderItems(list, viewport);
  sprites.addSpriteItemsToRenderList(list, viewport);
  world.addFogRenderItems(list, viewport);
}

CarriedState Level::carried() const {
  const SpriteProperties& player = sprites.getPlayer().getProperties();
  return {player.x, player.y, player.hitPoints, player.ammoInClip, player.ammoReserve,
          std::min(tileEvents.getEventCounter(), TileEventScript::EVENTS_PER_LEVEL)};
}

// The script is rerun until its counter reaches the clamped count; each run raises the counter
// even when it fails, so going from 1 to 3 takes two runs.
void Level::carryIn(const CarriedState& state) {
  SpriteProperties& player = sprites.getPlayer().getProperties();
  player.setPosition(state.x, state.y);
  player.hitPoints = state.hitPoints;
  player.ammoInClip = state.ammoInClip;
  player.ammoReserve = state.ammoReserve;
  // No more than the level has: a replay's number is not trusted to end the loop.
  const int32_t reached = std::min(state.objectivesReached, TileEventScript::EVENTS_PER_LEVEL);
  while (tileEvents.getEventCounter() < reached) tileEvents.runScript(scriptFile);
}
