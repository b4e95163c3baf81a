#include "world/Level.h"

Level::Level(uint32_t levelIndex)
    : index(levelIndex), scriptFile(defaultScriptFile(levelIndex)), physics(world, sprites) {}

std::string Level::defaultScriptFile(uint32_t levelIndex) {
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
