#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/LevelData.h"
#include "game/bots/BotFactory.h"
#include "game/content/LevelBuilder.h"
#include "graphics/TextureManager.h"
#include "sprites/SpriteManager.h"
#include "script/TileEventScript.h"
#include "world/TiledLayer.h"
#include "world/World.h"

namespace {

// Three acts of three levels.
constexpr uint32_t SHIPPED_LEVELS = 9;

// The number of bots a level's placement file asks for, by whole groups of kind 3 or 4.
size_t placedBots(const std::wstring& levelFile) {
  size_t count = 0;
  for (const BotPlacement& group : parseLevel(levelFile).bots.groups) {
    if (group.kind == 3 || group.kind == 4) count += group.count;
  }
  return count;
}

// Every shipped level, one after the other as the game plays them: loads with its tiles, fog,
// player, bots and first marker, and plays frames with the bots moving against the walls.
TEST(ShippedLevelLoad, EachLoadsAndPlaysAFewHundredFrames) {
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  Game& game = env.game();
  GameStateManager& state = *game.getStateManager();
  env.loadShippedLevelList();
  ASSERT_EQ(state.getLevels().size(), SHIPPED_LEVELS);
  EXPECT_EQ(env.factory().helperPoolSize(), 0u);
  DiagnosticsCapture diagnostics;
  for (uint32_t level = 0; level < SHIPPED_LEVELS; ++level) {
    SCOPED_TRACE(level);
    if (level > 0) state.runLevelTeardown(game);
    state.loadLevel(game, level);
    const World& world = state.getWorld();
    ASSERT_EQ(world.getLayers().size(), 3u);  // the ground, its decorations, the marker
    const auto& tiles = dynamic_cast<const TiledLayer&>(*world.getLayers()[0]);
    EXPECT_GT(tiles.getColumns() * tiles.getRows(), 0);
    EXPECT_NE(tiles.getTile(0, 0).textureId, TextureManager::FAILED_LOAD);
    EXPECT_EQ(world.getFogColumns(), tiles.getColumns() * GRID_UNIT / LevelBuilder::FOG_CELL_SIZE);
    EXPECT_EQ(world.getFogRows(), tiles.getRows() * GRID_UNIT / LevelBuilder::FOG_CELL_SIZE);
    SpriteManager& sprites = *state.getSpriteManager();
    EXPECT_NE(sprites.getPlayer().getBody(), nullptr);
    const size_t expectedBots = placedBots(state.getLevels().at(level).file);
    EXPECT_GT(expectedBots, 0u);
    EXPECT_EQ(sprites.getBots().size(), expectedBots);
    const OverlayImage& marker = *state.getTileEvents()->getEventMarker();
    EXPECT_NE(marker.imageId, TextureManager::FAILED_LOAD);
    EXPECT_EQ(state.getTileEvents()->getEventCounter(), 1);

    std::vector<Vector2D> start;
    for (const Bot* bot : sprites.getBots()) start.push_back(bot->getPosition());
    state.setCurrentState(GS_GAME_IN_PROGRESS);
    for (int frame = 0; frame < 300 && state.getCurrentState() == GS_GAME_IN_PROGRESS; ++frame) env.step();
    size_t moved = 0;
    size_t index = 0;
    for (const Bot* bot : sprites.getBots()) {
      const Vector2D at = bot->getPosition();
      if (index < start.size() && (at - start[index]).length() > 1.0f) ++moved;
      ++index;
      // The walls keep every bot inside the level.
      EXPECT_GE(at.x, -32.0f);
      EXPECT_LE(at.x, static_cast<float>(world.getWorldWidth()));
      EXPECT_GE(at.y, -32.0f);
      EXPECT_LE(at.y, static_cast<float>(world.getWorldHeight()));
    }
    EXPECT_GT(moved, 0u);
  }
  EXPECT_TRUE(diagnostics.reported({}));
  EXPECT_EQ(env.factory().helperPoolSize(), SHIPPED_LEVELS);  // one a level load
  // Each level registers the four bot types with its own sprites: the registry no longer grows.
  EXPECT_NE(state.getSpriteManager()->getSpriteType(3), nullptr);
  EXPECT_EQ(state.getSpriteManager()->getSpriteType(4), nullptr);
  state.runLevelTeardown(game);
}

// On Normal, a player who stands still at any level's start is alive 30 seconds later: the bots
// wander, but none finds the start in that time.
TEST(ShippedLevelLoad, NothingKillsAPlayerStandingStillAtALevelsStartWithinThirtySeconds) {
  constexpr int32_t THIRTY_SECONDS = 30 * 60;  // game frames
  TestEnvironment env{TestEnvironment::shippedGame()};
  env.loadShippedGame();
  Game& game = env.game();
  GameStateManager& state = env.state();
  game.startLoop();
  for (uint32_t level = 0; level < state.getLevels().size(); ++level) {
    SCOPED_TRACE(level);
    if (level > 0) state.runLevelTeardown(game);
    state.loadLevel(game, level);
    state.setCurrentState(GS_GAME_IN_PROGRESS);
    for (int32_t frame = 0; frame < THIRTY_SECONDS && state.getCurrentState() == GS_GAME_IN_PROGRESS; ++frame) {
      env.pollInput();
      game.processGameLogic();
    }
    EXPECT_EQ(state.getCurrentState(), GS_GAME_IN_PROGRESS);
    EXPECT_GT(env.sprites().getPlayer().getProperties().hitPoints, 0);
  }
  state.runLevelTeardown(game);
}

}  // namespace
