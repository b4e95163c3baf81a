#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "support/TestEnvironment.h"
#include "world/Physics.h"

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

// The walls are a few bodies, yet each collidable tile keeps its own 30 x 30 box centred on the
// tile's top-left corner, with the 2-pixel gaps between neighbours, however the walls lie.
TEST(WallBodies, EachWallTileKeepsItsBoxWhileTheBodiesAreFewerThanTheRows) {
  constexpr int32_t columns = 70;
  constexpr int32_t rows = 12;
  const auto isWall = [](int32_t column, int32_t row) {
    return column == 0 || row == rows - 1 || (column + 3 * row) % 7 == 0 || (row == 4 && column > 40);
  };
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(columns, rows, isWall);
  test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();

  std::vector<Box> expected;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      if (!isWall(column, row)) continue;
      const auto x = static_cast<float>(column * 32);
      const auto y = static_cast<float>(row * 32);
      expected.emplace_back(x - 15.0f, y - 15.0f, x + 15.0f, y + 15.0f);
    }
  }
  std::sort(expected.begin(), expected.end());
  int32_t staticBodies = 0;
  EXPECT_EQ(staticBoxes(test.physics(), staticBodies), expected);
  EXPECT_LE(staticBodies, rows);
  EXPECT_GT(test.physics().getWorld().GetBodyCount() - staticBodies, 0);  // the player's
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

}  // namespace
