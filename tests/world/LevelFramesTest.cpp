#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "support/TestEnvironment.h"
#include "world/TiledLayer.h"
#include "app/GameStateManager.h"
#include "graphics/RenderList.h"
#include "sprites/SpriteManager.h"
#include "world/Physics.h"
#include "graphics/Viewport.h"
#include "world/World.h"

namespace {

// A 30 x 20 level walled round its border, with fog, the player and two bots: frames run as the
// main loop runs them.
TEST(LevelFrames, DrawCulledUpdateTheFogAndMoveAndCollideBodies) {
  TestEnvironment test{640, 480};
  constexpr int32_t columns = 30;
  constexpr int32_t rows = 20;
  test.level().addTiledLayer(columns, rows, [&](int32_t column, int32_t row) {
    return column == 0 || row == 0 || column == columns - 1 || row == rows - 1;
  });
  test.level().addFog(columns * 32 / 128, rows * 32 / 128);
  test.level().setUpPlayer(100.0f, 100.0f);
  TestBot& runner = test.level().addBot(300.0f, 200.0f);  // heads for the right-hand wall
  runner.onThink = [&]() { runner.getBody()->SetLinearVelocity(b2Vec2(120.0f, 0.0f)); };
  TestBot& idle = test.level().addBot(1500.0f, 500.0f);     // outside the viewport
  test.physics().createBotBody(runner);
  test.physics().createBotBody(idle);
  test.physics().createTileBodies();
  test.viewport().setViewportX(40);
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  std::vector<RenderItem> items;  // what the last frame drew in the world
  test.watchFrames([&](Game&) { items = TestEnvironment::itemsOf(test.worldList()); });

  ASSERT_TRUE(test.step());
  // Tiles of columns 1..21 and rows 0..15, then the visible bot and the player, then the fog.
  const int32_t tiles = 21 * 16;
  ASSERT_GE(items.size(), static_cast<size_t>(tiles + 2));
  EXPECT_EQ(items[0].textureId, 1u);
  EXPECT_EQ(items[0].x, -8);
  EXPECT_EQ(items[tiles].textureId, 600u);
  EXPECT_EQ(items[tiles + 1].textureId, 500u);
  EXPECT_EQ(items[tiles + 1].x, 60);
  for (size_t i = tiles + 2; i < items.size(); ++i) EXPECT_EQ(items[i].textureId, 700u);
  EXPECT_EQ(test.world().getFogOfWar()->findOverlayImageAt(0, 0)->alpha, 0);
  EXPECT_EQ(test.world().getFogOfWar()->findOverlayImageAt(256, 256)->alpha, 255);

  // Frames go on until the runner has long reached the wall; the lists are refilled each frame.
  EXPECT_TRUE(test.step(600));
  ASSERT_GE(items.size(), static_cast<size_t>(tiles + 1));
  EXPECT_EQ(items[0].textureId, 1u);
  EXPECT_EQ(items[tiles].textureId, 500u);  // the runner has left the view: the player follows the tiles
  EXPECT_GT(runner.thinkCount, 600);
  // The right wall's boxes start at x 928 - 15; the runner's box reaches 16 past its origin.
  EXPECT_GT(runner.getProperties().x, 850.0f);
  EXPECT_LT(runner.getProperties().x, 898.0f);
  EXPECT_FLOAT_EQ(idle.getProperties().x, 1500.0f);
  EXPECT_FLOAT_EQ(test.sprites().getPlayer().getProperties().x, 100.0f);
  EXPECT_EQ(test.state().getCurrentState(), GS_GAME_IN_PROGRESS);
}

}  // namespace
