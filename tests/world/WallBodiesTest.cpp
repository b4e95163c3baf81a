#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "support/TestEnvironment.h"
#include "world/Physics.h"
#include "world/TiledLayer.h"
#include "world/WallChunks.h"

namespace {

// A wall box in world pixels: left, top, right, bottom.
using Box = std::tuple<float, float, float, float>;

// Every box of every static body, placed in the world.
std::vector<Box> staticBoxes(Physics& physics, int32_t& staticBodies) {
  std::vector<Box> boxes;
  staticBodies = 0;
  for (b2Body* body = physics.getWorld().GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_staticBody) continue;
    ++staticBodies;
    EXPECT_EQ(body->GetUserData().pointer, 0u);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const auto& polygon = *static_cast<const b2PolygonShape*>(fixture->GetShape());
      EXPECT_EQ(polygon.m_count, 4);
      b2Vec2 low(1e9f, 1e9f);
      b2Vec2 high(-1e9f, -1e9f);
      for (int32 i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 corner = body->GetWorldPoint(polygon.m_vertices[i]);
        low = b2Min(low, corner);
        high = b2Max(high, corner);
      }
      boxes.emplace_back(low.x, low.y, high.x, high.y);
    }
  }
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

// The boxes of the collidable tiles in the given chunk columns (16 tiles, 512 pixels wide; the
// map is one chunk down): each tile's own 30 x 30 box centred on its top-left corner, with the
// 2-pixel gaps between neighbours.
template <typename IsWall>
std::vector<Box> wallBoxes(int32_t columns, int32_t rows, IsWall isWall, std::vector<int32_t> chunkColumns) {
  std::vector<Box> boxes;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const bool chunkMade =
          std::find(chunkColumns.begin(), chunkColumns.end(), column / 16) != chunkColumns.end();
      if (!chunkMade || !isWall(column, row)) continue;
      const auto x = static_cast<float>(column * 32);
      const auto y = static_cast<float>(row * 32);
      boxes.emplace_back(x - 15.0f, y - 15.0f, x + 15.0f, y + 15.0f);
    }
  }
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

// At the start only the walls near the player are made, one body for a chunk's walls; those
// near a bot that comes later are made before the next step, and the far ones wait.
TEST(WallBodies, WallsAreMadeAChunkAtATimeNearTheBodies) {
  constexpr int32_t columns = 70;
  constexpr int32_t rows = 12;
  const auto isWall = [](int32_t column, int32_t row) {
    return column == 0 || row == rows - 1 || (column + 3 * row) % 7 == 0 || (row == 4 && column > 40);
  };
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(columns, rows, isWall);
  test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();
  int32_t staticBodies = 0;
  EXPECT_EQ(staticBoxes(test.physics(), staticBodies), wallBoxes(columns, rows, isWall, {0}));
  EXPECT_EQ(staticBodies, 1);

  // Its box, 32 wide, reaches within 32 pixels of the chunk edge at 2048.
  TestBot& bot = test.level().addBot(2000.0f, 100.0f);
  test.physics().createBotBody(bot);
  test.physics().updatePhysics();
  EXPECT_EQ(staticBoxes(test.physics(), staticBodies), wallBoxes(columns, rows, isWall, {0, 3, 4}));
  EXPECT_EQ(staticBodies, 3);
  // Made again, the walls are the ones already made.
  test.physics().createTileBodies();
  EXPECT_EQ(staticBoxes(test.physics(), staticBodies), wallBoxes(columns, rows, isWall, {0, 3, 4}));
}

// A bot crossing the map at the library's top speed of 2 pixels a step meets a wall whose chunk
// nothing was near at the start, on either side of a chunk edge (x 5120), from either side.
TEST(WallBodies, ABotComingFromFarMeetsTheWallsOfChunksMadeOnTheWay) {
  struct Case {
    int32_t wallColumn;
    float startX;
    float velocityX;  // pixels a second
    float stopX;      // where the bot's box, 16 each way, meets the wall's
  };
  const Case cases[] = {
      {160, 300.0f, 600.0f, 5120.0f - 15.0f - 16.0f},
      {159, 6300.0f, -600.0f, 5088.0f + 15.0f + 16.0f},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.wallColumn);
    TestEnvironment test{640, 480};
    test.level().addTiledLayer(200, 6, [&](int32_t column, int32_t row) { return row == 2 && column == test_case.wallColumn; });
    test.level().setUpPlayer(20.0f, 150.0f);
    test.physics().createTileBodies();
    TestBot& bot = test.level().addBot(test_case.startX, 64.0f);
    bot.getProperties().setVelocity(test_case.velocityX, 0.0f);
    test.physics().createBotBody(bot);
    for (int step = 0; step < 2700; ++step) test.physics().updatePhysics();
    EXPECT_NEAR(bot.getProperties().x, test_case.stopX, 1.0f);
  }
}

// A bot driven along a wall row far from the row's first wall stops at its own tile's box: the
// boxes are where they were, not at the body's origin.
TEST(WallBodies, ABotStopsAtAWallFarAlongItsRowsBody) {
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(200, 6, [](int32_t column, int32_t row) { return row == 2 && (column == 1 || column == 150); });
  test.level().setUpPlayer(20.0f, 150.0f);
  test.physics().createTileBodies();
  TestBot& bot = test.level().addBot(4500.0f, 64.0f);
  bot.getProperties().setVelocity(100.0f, 0.0f);
  test.physics().createBotBody(bot);
  for (int step = 0; step < 240; ++step) test.physics().updatePhysics();
  // The wall at column 150 starts at x 4800 - 15; the bot's box reaches 16 past its origin.
  EXPECT_LT(bot.getProperties().x, 4785.0f - 15.0f);
  EXPECT_GT(bot.getProperties().x, 4785.0f - 20.0f);
}

// Tiles of no width (a level file may say so) all lie at x 0: a body there meets every wall
// of its rows, however many columns the layer has.
TEST(WallBodies, TilesOfNoWidthAreAllInTheChunkOfTheLayersFirstPixel) {
  TiledLayer tiles(100, 2, 0, 32, 0, true);
  for (int32_t i = 0; i < 200; ++i) tiles.addTile(Tile{0, i % 3 == 0});
  b2World world(b2Vec2(0.0f, 0.0f));
  WallChunks walls(tiles, world);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(0.0f, 40.0f);
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(16.0f, 16.0f);
  body->CreateFixture(&box, 1.0f);
  walls.makeAround(*body);
  walls.makeMarked();
  int32_t fixtures = 0;
  for (b2Body* each = world.GetBodyList(); each; each = each->GetNext()) {
    if (each->GetType() != b2_staticBody) continue;
    for (b2Fixture* fixture = each->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++fixtures;
  }
  EXPECT_EQ(fixtures, 67);
}

}  // namespace
