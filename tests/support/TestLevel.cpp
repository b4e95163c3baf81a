/*
 * Builds pieces straight into the game's running level, making an empty level first when none
 * runs. The sprite types are set up once in the constructor, and every player and bot made later
 * points at them. The bots and plain sprites stay owned here and are only listed in the level, so
 * this object must outlive any level that uses them.
 */
#include "support/TestLevel.h"

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "graphics/OverlayImage.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/SpriteManager.h"
#include "world/SparseLayer.h"
#include "world/TiledLayer.h"
#include "world/Level.h"
#include "world/World.h"

TestLevel::TestLevel(Game& game) : game(game) {
  playerType.setDimensions(TILE_SIZE, TILE_SIZE);
  playerType.addAnimationSequence(L"IDLE_STATE");
  playerType.appendFrame(L"IDLE_STATE", PLAYER_IMAGE, 50);
  botType.setDimensions(TILE_SIZE, TILE_SIZE);
  botType.addAnimationSequence(L"FLOATING_STATE");
  botType.appendFrame(L"FLOATING_STATE", BOT_IMAGE, 10);
}

Level& TestLevel::runningLevel(Game& game) {
  if (!game.getLevel()) game.getStateManager()->setLevel(std::make_unique<Level>(0));
  return *game.getLevel();
}

TiledLayer& TestLevel::addTiledLayer(int32_t columns, int32_t rows, const std::function<bool(int32_t, int32_t)>& isWall) {
  auto layer = std::make_unique<TiledLayer>(columns, rows, TILE_SIZE, TILE_SIZE, 0, true);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      // Tiles are added row by row, so the id is column + row * columns: in a 10-column layer,
      // column 3 of row 2 gets id 23.
      layer->addTile(Tile{static_cast<uint32_t>(column + row * columns), isWall(column, row)});
    }
  }
  // The reference is taken before the layer moves into the world, which owns it afterwards.
  TiledLayer& result = *layer;
  World& world = runningLevel(game).getWorld();
  world.setWorldWidth(columns * TILE_SIZE);
  world.setWorldHeight(rows * TILE_SIZE);
  world.addWorldLayer(std::move(layer));
  return result;
}

void TestLevel::addFog(int32_t columns, int32_t rows) {
  auto fog = std::make_unique<SparseLayer>();
  for (int32_t column = 0; column < columns; ++column) {
    for (int32_t row = 0; row < rows; ++row) {
      // The cell in column 2, row 1 sits at (256, 128) and covers 128 x 128 pixels.
      fog->addOverlayImage(
          OverlayImage{FOG_IMAGE, column * FOG_CELL_SIZE, row * FOG_CELL_SIZE, 0, 255, FOG_CELL_SIZE, FOG_CELL_SIZE});
    }
  }
  runningLevel(game).getWorld().setFogOfWar(std::move(fog), rows, columns);
}

AnimatedSprite& TestLevel::setUpPlayer(float x, float y) {
  // The level's existing player sprite is configured in place; calling this again resets its
  // position and hit points.
  AnimatedSprite& player = runningLevel(game).getSprites().getPlayer();
  player.setSpriteType(&playerType);
  player.setCurrentState(L"IDLE_STATE");
  player.setAlpha(255);
  SpriteProperties& properties = player.getProperties();
  properties.setPosition(x, y);
  properties.collisionWidth = TILE_SIZE;
  properties.collisionHeight = TILE_SIZE;
  properties.hitPoints = 100;
  return player;
}

TestBot& TestLevel::addBot(float x, float y) {
  // The unique_ptr in bots keeps ownership; the sprite manager only refers to the bot.
  TestBot& bot = *bots.emplace_back(std::make_unique<TestBot>());
  bot.setSpriteType(&botType);
  bot.setCurrentState(L"FLOATING_STATE");
  bot.setAlpha(255);
  bot.setKind(3);
  SpriteProperties& properties = bot.getProperties();
  properties.setPosition(x, y);
  properties.collisionWidth = TILE_SIZE;
  properties.collisionHeight = TILE_SIZE;
  runningLevel(game).getSprites().addBot(bot);
  return bot;
}

AnimatedSprite& TestLevel::addPlainSprite(float x, float y) {
  // The sprite gets no sprite type or state, only a position and a collision size.
  AnimatedSprite& sprite = plainSprites.emplace_back();
  sprite.getProperties().setPosition(x, y);
  sprite.getProperties().collisionWidth = TILE_SIZE;
  sprite.getProperties().collisionHeight = TILE_SIZE;
  return sprite;
}
