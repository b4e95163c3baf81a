#include <gtest/gtest.h>

#include <array>

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "support/TestEnvironment.h"
#include "graphics/RenderList.h"
#include "world/TiledLayer.h"
#include "app/GameStateManager.h"
#include "sprites/SpriteManager.h"
#include "world/ContactCollection.h"
#include "world/ContactListener.h"
#include "world/Physics.h"
#include "graphics/Viewport.h"
#include "world/World.h"

namespace {

// Collects both sprites of every contact and counts what the binding hands over.
class RecordingRules : public ContactRules {
 public:
  void collectContact(AnimatedSprite* a, AnimatedSprite* b, ContactCollection& affected) override {
    ++collectCalls;
    if (!a || !b) ++wallContacts;
    for (const AnimatedSprite* sprite : {a, b}) ++met[sprite];
    for (int i = 0; i < timesEach; ++i) {
      if (a) affected.add(*a);
      if (b) affected.add(*b);
    }
  }
  explicit RecordingRules(const AnimatedSprite& player) : player(player) {}
  void applyContact(AnimatedSprite& sprite) override { ++applied[&sprite]; }
  void afterStep() override {
    ++afterSteps;
    playerXAfterStep = player.getProperties().x;
  }

  const AnimatedSprite& player;

  int timesEach = 1;
  int collectCalls = 0;
  int wallContacts = 0;
  int afterSteps = 0;
  float playerXAfterStep = 0.0f;
  std::map<const AnimatedSprite*, int> applied;
  std::map<const AnimatedSprite*, int> met;  // reported points each sprite is in (a wall is null)
};

// Recording rules put in the physics binding, returned for the test to read.
RecordingRules& recordContacts(TestEnvironment& test) {
  auto rules = std::make_unique<RecordingRules>(test.sprites().getPlayer());
  RecordingRules& recorded = *rules;
  test.physics().setContactRules(std::move(rules));
  return recorded;
}

int32_t bodyCount(Physics& physics) { return physics.getWorld().GetBodyCount(); }

TEST(Physics, TwoAdjacentWallTilesLeaveAGapTooNarrowForASpriteBox) {
  TestEnvironment test{640, 480};
  // Column 5, rows 3 and 4: boxes y 81..111 and 113..143 at x 145..175, 2 pixels apart.
  test.level().addTiledLayer(10, 10, [](int32_t column, int32_t row) { return column == 5 && (row == 3 || row == 4); });
  test.level().setUpPlayer(20.0f, 300.0f);
  test.physics().createTileBodies();
  EXPECT_EQ(bodyCount(test.physics()), 2);  // the player's, and one for the walls near it
  TestBot& bot = test.level().addBot(60.0f, 112.0f);  // aimed at the middle of the gap
  bot.getProperties().setVelocity(100.0f, 0.0f);
  test.physics().createBotBody(bot);
  for (int step = 0; step < 240; ++step) test.physics().updatePhysics();
  // Its right half-extent stops it at the walls' left face (145) less 16.
  EXPECT_LT(bot.getProperties().x, 130.0f);
  EXPECT_GT(bot.getProperties().x, 120.0f);
}

TEST(Physics, AProjectileMadeOverlappingThePlayerDoesNotCollideWithIt) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();
  test.physics().createProjectileBody(test.level().addPlainSprite(110.0f, 100.0f));
  test.physics().createProjectileBody(test.level().addPlainSprite(105.0f, 104.0f));
  test.physics().updatePhysics();
  EXPECT_EQ(test.physics().getContactListener().getContactPointCount(), 0);
  EXPECT_EQ(recorded.collectCalls, 0);
  EXPECT_FLOAT_EQ(test.sprites().getPlayer().getProperties().x, 100.0f);
  // A bot in the same place does touch the player.
  test.physics().createBotBody(test.level().addPlainSprite(100.0f, 110.0f));
  test.physics().updatePhysics();
  EXPECT_GT(test.physics().getContactListener().getContactPointCount(), 0);
  EXPECT_EQ(recorded.applied[&test.sprites().getPlayer()], 1);
}

// Enemy boxes heaped on one spot, and shots (which never touch each other) heaped among them.
void heapOnOneSpot(TestEnvironment& test, int bots, int shots, float x, float y) {
  for (int i = 0; i < bots; ++i) {
    test.physics().createBotBody(test.level().addPlainSprite(x + static_cast<float>(i % 8), y + static_cast<float>(i / 8)));
  }
  for (int i = 0; i < shots; ++i) {
    test.physics().createProjectileBody(test.level().addPlainSprite(x + static_cast<float>(i % 8), y + 4.0f));
  }
}

TEST(Physics, RecordsAtMost2048PointsAndHandsOverEachAffectedSpriteOnce) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  recorded.timesEach = 0;  // collect nothing: every recorded point is examined
  // 40 shots in a heap of 64 bots: about 2500 touching pairs of up to 2 points each.
  heapOnOneSpot(test, 64, 40, 200.0f, 200.0f);
  test.physics().updatePhysics();
  EXPECT_EQ(test.physics().getContactListener().getContactPointCount(), ContactListener::MAX_CONTACT_POINTS);
  EXPECT_EQ(recorded.collectCalls, ContactListener::MAX_CONTACT_POINTS);
  EXPECT_TRUE(recorded.applied.empty());

  recorded.timesEach = 1;
  test.physics().updatePhysics();
  // 50 contacts fill the 100 entries; a sprite met in several of them is handled once.
  EXPECT_EQ(recorded.collectCalls, ContactListener::MAX_CONTACT_POINTS + 50);
  EXPECT_GT(recorded.applied.size(), 2u);
  EXPECT_LT(recorded.applied.size(), 100u);
  for (const auto& [sprite, times] : recorded.applied) EXPECT_EQ(times, 1);
  EXPECT_EQ(recorded.afterSteps, 2);
}

// A crowd pressed together and against the walls touches at thousands of points a step; were they
// reported, a shot's hit among them would be dropped once the buffer was full.
TEST(Physics, OnlyThePlayersSideIsReportedSoACrowdCannotCrowdOutAShot) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  recorded.timesEach = 0;  // collect nothing: every recorded point is examined
  test.level().addTiledLayer(20, 15, [](int32_t column, int32_t row) { return column == 6 && row == 6; });
  test.level().setUpPlayer(500.0f, 400.0f);
  heapOnOneSpot(test, 64, 0, 158.0f, 200.0f);  // pressed into the wall tile's left face (x 177)
  test.physics().createTileBodies();
  AnimatedSprite& shot = test.level().addPlainSprite(150.0f, 204.0f);  // in the heap, clear of the wall
  test.physics().createProjectileBody(shot);
  test.physics().updatePhysics();
  const int32_t points = test.physics().getContactListener().getContactPointCount();
  ASSERT_GT(points, 0);
  EXPECT_EQ(recorded.collectCalls, points);
  EXPECT_EQ(recorded.met[&shot], points);
  EXPECT_EQ(recorded.wallContacts, 0);
  recorded.timesEach = 1;
  test.physics().updatePhysics();
  EXPECT_EQ(recorded.applied[&shot], 1);
}

TEST(Physics, CollectionStopsAtOneHundredEntries) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  recorded.timesEach = 5;  // ten entries per contact point
  for (int i = 0; i < 20; ++i) test.physics().createBotBody(test.level().addPlainSprite(300.0f + i, 300.0f));
  test.physics().createProjectileBody(test.level().addPlainSprite(310.0f, 300.0f));  // touching all 20
  test.physics().updatePhysics();
  ASSERT_GT(test.physics().getContactListener().getContactPointCount(), 10);
  EXPECT_EQ(recorded.collectCalls, 10);
  int total = 0;
  for (const auto& [sprite, times] : recorded.applied) total += times;
  EXPECT_LE(total, 20);
}

TEST(Physics, ContactsWithWallsAreHandedOverWithoutASprite) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  test.level().addTiledLayer(10, 10, [](int32_t column, int32_t row) { return column == 2 && row == 2; });
  test.level().setUpPlayer(300.0f, 300.0f);
  test.physics().createTileBodies();
  AnimatedSprite& shot = test.level().addPlainSprite(64.0f, 90.0f);
  shot.getProperties().setVelocity(0.0f, -60.0f);
  test.physics().createProjectileBody(shot);
  for (int step = 0; step < 5; ++step) test.physics().updatePhysics();
  EXPECT_GT(recorded.wallContacts, 0);
  EXPECT_EQ(recorded.applied.count(&shot), 1u);
  EXPECT_EQ(recorded.applied.size(), 1u);
}

TEST(Physics, CopiesThePlayersMoveBackBeforeTheRulesRunAfterTheStep) {
  TestEnvironment test{640, 480};
  RecordingRules& recorded = recordContacts(test);
  AnimatedSprite& player = test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();
  player.getProperties().setVelocity(60.0f, 0.0f);
  test.physics().updatePhysics();
  EXPECT_NEAR(player.getProperties().x, 101.0f, 1e-3f);
  EXPECT_EQ(recorded.afterSteps, 1);
  EXPECT_FLOAT_EQ(recorded.playerXAfterStep, player.getProperties().x);
  // Box2D's own limit of 2 units a step holds for pixels: 600 px/s moves 2 pixels, not 10.
  player.getProperties().setVelocity(600.0f, 0.0f);
  test.physics().updatePhysics();
  EXPECT_NEAR(player.getProperties().x, 103.0f, 1e-3f);
}

TEST(Physics, ResetLeavesNoBodyAndNoSpriteHoldingOneOfTheOldWorld) {
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(10, 10, [](int32_t column, int32_t) { return column == 0; });
  test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();
  TestBot& listed = test.level().addBot(200.0f, 200.0f);
  test.physics().createBotBody(listed);
  TestBot& pooled = *test.level().bots.emplace_back(std::make_unique<TestBot>());  // in no list
  pooled.getProperties().collisionWidth = 32.0f;
  pooled.getProperties().collisionHeight = 32.0f;
  test.physics().createProjectileBody(pooled);
  EXPECT_EQ(bodyCount(test.physics()), 4);  // the walls' one, the player's, the bot's and the shot's

  test.state().runLevelTeardown(test.game());
  EXPECT_EQ(bodyCount(test.physics()), 0);
  EXPECT_EQ(test.sprites().getPlayer().getBody(), nullptr);
  EXPECT_EQ(listed.getBody(), nullptr);
  EXPECT_EQ(pooled.getBody(), nullptr);
  // Nothing left refers to the old world: stepping, recycling and re-creating are safe.
  test.sprites().addBot(listed);
  test.physics().updatePhysics();
  test.physics().destroyBody(pooled);
  test.physics().createProjectileBody(pooled);
  test.physics().createTileBodies();
  EXPECT_EQ(bodyCount(test.physics()), 2);
  // Re-creating a body replaces the old one rather than leaving it behind.
  test.physics().createTileBodies();
  EXPECT_EQ(bodyCount(test.physics()), 2);
  test.physics().destroyBody(pooled);
  EXPECT_EQ(pooled.getBody(), nullptr);
  EXPECT_EQ(bodyCount(test.physics()), 1);
}

TEST(Physics, BodiesFollowTheTableOfSettings) {
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(3, 3, [](int32_t column, int32_t row) { return column == 1 && row == 2; });
  AnimatedSprite& player = test.level().setUpPlayer(50.0f, 60.0f);
  test.physics().createTileBodies();
  AnimatedSprite& bot = test.level().addPlainSprite(10.0f, 20.0f);
  bot.getProperties().rotation = 0.5f;
  bot.getProperties().setVelocity(3.0f, 4.0f);
  test.physics().createBotBody(bot);
  AnimatedSprite& shot = test.level().addPlainSprite(30.0f, 20.0f);
  test.physics().createProjectileBody(shot);

  b2Body* wall = nullptr;
  for (b2Body* body = test.physics().getWorld().GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) wall = body;
  }
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetPosition(), b2Vec2(32.0f, 64.0f));
  EXPECT_FLOAT_EQ(wall->GetMass(), 0.0f);
  EXPECT_EQ(wall->GetUserData().pointer, 0u);

  b2Body* playerBody = player.getBody();
  EXPECT_EQ(playerBody->GetUserData().pointer, reinterpret_cast<uintptr_t>(&player));
  EXPECT_FLOAT_EQ(playerBody->GetMass(), 32.0f * 32.0f * 1.0f);
  EXPECT_FLOAT_EQ(playerBody->GetFixtureList()->GetFriction(), 0.8f);
  EXPECT_EQ(playerBody->GetFixtureList()->GetFilterData().groupIndex, -1);
  EXPECT_TRUE(playerBody->IsFixedRotation());
  EXPECT_FLOAT_EQ(playerBody->GetAngularDamping(), 999.0f);

  b2Body* botBody = bot.getBody();
  EXPECT_FLOAT_EQ(botBody->GetMass(), 32.0f * 32.0f * 5.0f);
  EXPECT_FLOAT_EQ(botBody->GetFixtureList()->GetFriction(), 0.1f);
  EXPECT_EQ(botBody->GetFixtureList()->GetFilterData().groupIndex, 0);
  EXPECT_FLOAT_EQ(botBody->GetAngle(), 0.5f);
  EXPECT_EQ(botBody->GetLinearVelocity(), b2Vec2(3.0f, 4.0f));
  EXPECT_FALSE(botBody->IsBullet());
  EXPECT_TRUE(shot.getBody()->IsBullet());
  EXPECT_EQ(shot.getBody()->GetFixtureList()->GetFilterData().groupIndex, -1);
  EXPECT_EQ(test.physics().getWorld().GetGravity(), b2Vec2(0.0f, 0.0f));
}

}  // namespace

namespace {

TEST(ContactCollection, EachSpriteStaysOnceInTheOrderOfItsFirstContactWhereverTheHeapPutIt) {
  // Three sprites in an array, so their addresses rise; they are met from the highest down.
  std::array<AnimatedSprite, 3> sprites;
  ContactCollection affected;
  for (size_t index : {2u, 0u, 2u, 1u, 0u, 1u}) affected.add(sprites[index]);
  affected.makeDistinct();
  ASSERT_EQ(affected.size(), 3u);
  EXPECT_EQ(&affected[0], &sprites[2]);
  EXPECT_EQ(&affected[1], &sprites[0]);
  EXPECT_EQ(&affected[2], &sprites[1]);
}

}  // namespace
