/*
 * Tests how BotFactory builds sprite types and bot pools on each level load, caps or grows those
 * pools, and recycles bots, plus the name-keyed BotRecycler beneath it. Each buildAllTypesAndPools
 * call registers four animated sprite types with the sprite manager under the next free type ids
 * and adds a batch to every pool. Creating a bot takes the oldest idle one, or builds a new one if
 * the pool is empty, and gives it a physics body; recycling removes the body and queues the bot
 * again. Unloading a level sends its listed enemies and shots back to their pools while the helper
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameStateManager.h"
#include "support/TestEnvironment.h"
#include "world/Physics.h"
#include "sprites/SpriteManager.h"
#include "game/bots/BotFactory.h"
#include "sprites/BotRecycler.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/RandomSource.h"
#include "game/bots/StealthBot.h"
#include "sprites/AnimatedSpriteType.h"

namespace {

// A factory of the test's own, so pool sizes start from nothing. It outlives the game whose
// sprites refer to its bots.
struct OwnFactoryTest {
  // Declared before the environment so that it is destroyed after it, since members are destroyed
  // in reverse order; this is what lets the factory outlive the sprites that point at its bots.
  BotFactory factory;
  TestEnvironment test{TestEnvironment::botPlay()};
};

TEST(BotFactory, EachLevelLoadRegistersFourTypesAndAddsABatchToEveryPool) {
  OwnFactoryTest own;
  BotFactory& factory = own.factory;
  // A first load fills the empty pools with 256 shots, 1 helper, 25 floating bots and 10 stealth
  // bots.
  factory.buildAllTypesAndPools(*own.test.graphics().getWorldTextureManager(), own.test.sprites());
  EXPECT_EQ(factory.projectilePoolSize(), 256u);
  EXPECT_EQ(factory.helperPoolSize(), 1u);
  EXPECT_EQ(factory.randomFloatingPoolSize(), 25u);
  EXPECT_EQ(factory.stealthPoolSize(), 10u);
  const std::vector<const AnimatedSpriteType*> types{&factory.getProjectileType(), &factory.getHelperType(),
                                                     &factory.getRandomFloatingType(), &factory.getStealthType()};
  // The first load's types take ids 0 to 3 in the order projectile, helper, random floating,
  // stealth, and each has a two-frame floating sequence with a real image.
  for (int32_t id = 0; id < 4; ++id) {
    EXPECT_EQ(types[id]->getSpriteTypeId(), id);
    EXPECT_EQ(types[id]->getSequenceLength(L"FLOATING_STATE"), 2);
    EXPECT_NE(types[id]->getImageId(L"FLOATING_STATE", 0), 0xFFFFFFFFu);
  }
  // A second load registers four new types under ids 4 to 7, so the stealth type becomes 7 and no
  // type 8 exists; the helper and shot pools double.
  factory.buildAllTypesAndPools(*own.test.graphics().getWorldTextureManager(), own.test.sprites());
  EXPECT_EQ(factory.getStealthType().getSpriteTypeId(), 7);
  EXPECT_EQ(factory.getStealthType().getSequenceLength(L"FLOATING_STATE"), 2);
  EXPECT_NE(own.test.sprites().getSpriteType(7), nullptr);
  EXPECT_EQ(own.test.sprites().getSpriteType(8), nullptr);
  EXPECT_EQ(factory.helperPoolSize(), 2u);
  EXPECT_EQ(factory.projectilePoolSize(), 512u);
}

// An hour of level loads keeps a flat footprint: idle shots and enemies stop at their caps, while
// the helpers to summon grow by one a load, as the HUD counts them.
TEST(BotFactory, IdleShotsAndEnemiesStopAtTheirCapsAndHelpersGrowOneALoad) {
  OwnFactoryTest own;
  BotFactory& factory = own.factory;
  constexpr size_t LOADS = 12;
  for (size_t load = 0; load < LOADS; ++load) {
    factory.buildAllTypesAndPools(*own.test.graphics().getWorldTextureManager(), own.test.sprites());
  }
  EXPECT_EQ(factory.projectilePoolSize(), BotFactory::PROJECTILE_IDLE_CAP);
  EXPECT_EQ(factory.randomFloatingPoolSize(), BotFactory::RANDOM_FLOATING_IDLE_CAP);
  // Stealth bots have no idle cap, so their pool is the batch size times the 12 loads.
  EXPECT_EQ(factory.stealthPoolSize(), LOADS * BotFactory::STEALTH_BATCH);
  EXPECT_EQ(factory.helperPoolSize(), LOADS);
  // Nothing has been recycled, so every bot ever made is still idle and the count made equals the
  // sum of the four pools.
  EXPECT_EQ(factory.madeCount(), BotFactory::PROJECTILE_IDLE_CAP + BotFactory::RANDOM_FLOATING_IDLE_CAP +
                                     LOADS * BotFactory::STEALTH_BATCH + LOADS);
}

// What a level had in play when it goes: its shots and enemies back to their pools, bodiless; its
// helper lost with it, as before, and no longer kept.
TEST(BotFactory, ALevelsBotsInPlayGoBackToTheirPoolsWhenItGoesAndItsHelperIsLost) {
  TestEnvironment test{320, 240, TestEnvironment::SHIPPED_CONTENT};
  test.loadShippedLevelList();
  GameStateManager& states = test.state();
  states.loadLevel(test.game(), 0);
  BotFactory& factory = test.factory();
  // These are the enemies the loaded level placed, counted before the helper and the shot are
  // added.
  const size_t enemies = states.getSpriteManager()->getBots().size();
  ASSERT_GT(enemies, 0u);
  HelperBot& helper = factory.createHelperBot(test.physics(), 50, 100.0f, 100.0f);
  test.sprites().addBot(helper);
  Projectile& shot = factory.createProjectile(test.physics(), 100.0f, 100.0f, 200.0f, 100.0f);
  test.sprites().addBot(shot);
  const size_t idleEnemies = factory.randomFloatingPoolSize() + factory.stealthPoolSize();
  const size_t idleShots = factory.projectilePoolSize();
  const size_t made = factory.madeCount();

  // The level's enemies go to their pools, the shot rejoins its pool without a body, and the
  // helper is destroyed, so one fewer bot exists in all.
  states.unloadLevel();
  EXPECT_EQ(factory.randomFloatingPoolSize() + factory.stealthPoolSize(), idleEnemies + enemies);
  EXPECT_EQ(factory.projectilePoolSize(), idleShots + 1);
  EXPECT_EQ(shot.getBody(), nullptr);
  EXPECT_EQ(factory.helperPoolSize(), 0u);
  EXPECT_EQ(factory.madeCount(), made - 1);
}

TEST(BotFactory, APooledHelperIsSummonedOnceComesBackWhenItDiesAndIsReusedWhole) {
  OwnFactoryTest own;
  BotFactory& factory = own.factory;
  factory.buildAllTypesAndPools(*own.test.graphics().getWorldTextureManager(), own.test.sprites());
  HelperBot& helper = factory.createHelperBot(own.test.physics(), 50, 100.0f, 120.0f);
  // The helper's configured speed is 20 whatever the other arguments.
  EXPECT_EQ(helper.getConfiguredSpeed(), 20);
  EXPECT_EQ(factory.helperPoolSize(), 0u);  // the player controls refuse a second summon
  EXPECT_EQ(helper.getKind(), 1);
  EXPECT_NE(helper.getBody(), nullptr);
  // Negative hit points mark it dead before it is handed back.
  helper.getProperties().hitPoints = -10;
  factory.recycleHelperBot(helper);
  EXPECT_EQ(helper.getBody(), nullptr);
  EXPECT_EQ(factory.helperPoolSize(), 1u);
  // The only pooled helper is the one just recycled; it comes back whole, with hit points restored
  // to 100, a new body and the new position.
  HelperBot& again = factory.createHelperBot(own.test.physics(), 50, 10.0f, 20.0f);
  EXPECT_EQ(&again, &helper);
  EXPECT_EQ(again.getProperties().hitPoints, 100);
  EXPECT_NE(again.getBody(), nullptr);
  EXPECT_FLOAT_EQ(again.getProperties().x, 10.0f);
}

TEST(BotFactory, ObjectsAreReusedOldestFirstAndAnEmptyPoolBuildsANewOne) {
  OwnFactoryTest own;
  BotFactory& factory = own.factory;
  // With no load the pools are empty, so this builds a new shot, which has speed 2400 and alpha
  // 250.
  Projectile& built = factory.createProjectile(own.test.physics(), 0.0f, 0.0f, 10.0f, 0.0f);
  EXPECT_FLOAT_EQ(built.getProjectileSpeed(), 2400.0f);
  EXPECT_EQ(built.getAlpha(), 250);
  Projectile& second = factory.createProjectileFrom(own.test.physics(), 100.0f, 0.0f, 0.0f, 10.0f, 0.0f);
  EXPECT_EQ(second.getLifetime(), 30);
  // Recycled in the order second, then built; creation hands them back in that same order, oldest
  // first.
  factory.recycleProjectile(second);
  factory.recycleProjectile(built);
  EXPECT_EQ(&factory.createProjectile(own.test.physics(), 0.0f, 0.0f, 0.0f, 10.0f), &second);
  EXPECT_EQ(&factory.createProjectile(own.test.physics(), 0.0f, 0.0f, 0.0f, 10.0f), &built);

  StealthBot& stealth = factory.createStealthBot(own.test.physics(), 64, 96);
  EXPECT_EQ(stealth.getAlpha(), 0);
  EXPECT_FLOAT_EQ(stealth.getProperties().y, 96.0f);
  // A spent lurk budget is set before recycling to check that reuse does not refill it.
  stealth.setLurkFrames(0);
  factory.recycleStealthBot(stealth);
  StealthBot& reused = factory.createStealthBot(own.test.physics(), 0, 0);
  EXPECT_EQ(&reused, &stealth);
  EXPECT_EQ(reused.getLurkFrames(), 0u);  // a spent lurk budget stays spent
}

TEST(BotRecycler, HandsOutClonesOfRegisteredTypesOldestFirstAndIgnoresUnknownNames) {
  RandomSource random;
  BotRecycler recycler;
  // An unregistered name yields nothing rather than a default bot.
  EXPECT_EQ(recycler.retrieveBot(L"drone"), nullptr);
  recycler.registerBotType(L"drone", std::make_unique<RandomFloatingBot>(random, 3, 9, 70));
  // The second registration under the same name is ignored, which is why the clone below is still
  // a random floating bot with a maximum of 9.
  recycler.registerBotType(L"drone", std::make_unique<StealthBot>(random));
  EXPECT_TRUE(recycler.isRegistered(L"drone"));
  recycler.initRecyclableBots(L"drone", 2);
  // Initialising an already stocked name adds nothing, leaving the 2 clones from the first call.
  recycler.initRecyclableBots(L"drone", 5);
  EXPECT_EQ(recycler.idleCount(L"drone"), 2u);
  std::unique_ptr<Bot> first = recycler.retrieveBot(L"drone");
  auto* drone = dynamic_cast<RandomFloatingBot*>(first.get());
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->getMaxCycles(), 9u);
  Bot* kept = first.get();
  // A nullptr return means the recycler took the bot.
  EXPECT_EQ(recycler.recycleBot(L"drone", std::move(first)), nullptr);
  // This takes the second of the two original clones, so the recycled bot is next in line.
  recycler.retrieveBot(L"drone");
  EXPECT_EQ(recycler.retrieveBot(L"drone").get(), kept);
  // Empty: ten more clones first.
  EXPECT_NE(recycler.retrieveBot(L"drone"), nullptr);
  EXPECT_EQ(recycler.idleCount(L"drone"), 9u);
  // A bot of an unregistered name is not taken: the caller keeps it.
  std::unique_ptr<Bot> stranger = std::make_unique<StealthBot>(random);
  Bot* strangerBot = stranger.get();
  // An unregistered name is refused and the same bot is returned, so the caller keeps ownership.
  EXPECT_EQ(recycler.recycleBot(L"unknown", std::move(stranger)).get(), strangerBot);
  EXPECT_EQ(recycler.idleCount(L"unknown"), 0u);
  EXPECT_FALSE(recycler.isRegistered(L"unknown"));
}

}  // namespace
