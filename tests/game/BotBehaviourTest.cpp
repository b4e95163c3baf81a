/*
 * Tests the behaviour of each bot on its own: how a projectile is launched, how the helper picks a
 * target and paces its shots, how the random floating bot wanders and chases, how the stealth bot
 * sets its opacity and lurks, and how RandomSource replays a fixed seed. Most tests build a
 * bot-play TestEnvironment, place the player, create bots through the factory and add them to the
 * sprite manager, then call think once or several times. They then read back properties, Box2D
 * body velocities or the number of listed shots. A few construct bots directly from a RandomSource
 * with no environment.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/TestEnvironment.h"
#include "world/Physics.h"
#include "sprites/SpriteManager.h"
#include "game/bots/BotFactory.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/RandomSource.h"
#include "game/bots/StealthBot.h"
#include "sprites/SpriteKind.h"

namespace {

// Shots are listed among the sprite manager's bots, so counting bots of the projectile kind counts
// how many shots have been fired; each comparison adds 1 or 0.
size_t shotsListed(TestEnvironment& test) {
  size_t shots = 0;
  for (const Bot* bot : test.sprites().getBots()) shots += bot->getKind() == SpriteKind::PROJECTILE;
  return shots;
}

TEST(Projectile, StartsThirtySevenPixelsAlongTheShotAndAZeroShotStandsStillFacingZero) {
  Projectile shot;
  shot.getProperties().collisionWidth = 32.0f;
  shot.getProperties().collisionHeight = 32.0f;
  // Aimed from (100,100) straight down to (100,200): the unit direction is (0,1), so the start
  // moves 37 along it to y 137, velocity is 2400 times that direction, and the facing is
  // atan2(1,0) = π/2.
  shot.fire(100.0f, 100.0f, 100.0f, 200.0f);
  EXPECT_FLOAT_EQ(shot.getProperties().y, 137.0f);
  EXPECT_FLOAT_EQ(shot.getProperties().velocityY, 2400.0f);
  EXPECT_NEAR(shot.getProperties().rotation, 3.1415927f / 2.0f, 1e-5f);

  // A target equal to the origin gives a zero-length aim; the shot must stay at its origin with
  // zero velocity and zero rotation rather than getting a direction from nothing.
  shot.fire(50.0f, 60.0f, 50.0f, 60.0f);
  const SpriteProperties& still = shot.getProperties();
  EXPECT_EQ(still.x, 50.0f);
  EXPECT_EQ(still.y, 60.0f);
  EXPECT_EQ(still.velocityX, 0.0f);
  EXPECT_EQ(still.velocityY, 0.0f);
  EXPECT_EQ(still.rotation, 0.0f);
}

TEST(HelperBot, AttacksAnEnemyAt160PixelsAndFollowsThePlayerAt160AndAHalf) {
  // The two cases straddle the attack range: at 160 pixels the helper engages, targets the enemy,
  // leaves the flock and fires once; at 160.5 it keeps following and fires nothing.
  for (const auto& [distance, attacks] : {std::pair<float, bool>{160.0f, true}, {160.5f, false}}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    test.level().setUpPlayer(500.0f, 400.0f);
    HelperBot& helper = test.factory().createHelperBot(test.physics(), 50, 500.0f, 500.0f);
    // A zero cooldown lets the very first think fire.
    helper.setFireCooldown(0);
    test.sprites().addBot(helper);
    RandomFloatingBot& enemy = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 0, 0);
    enemy.getProperties().setPosition(500.0f + distance, 500.0f);
    test.sprites().addBot(enemy);
    helper.think(test.sprites(), test.physics());
    EXPECT_EQ(helper.isEngaged(), attacks) << distance;
    EXPECT_EQ(helper.getTarget() == &enemy, attacks) << distance;
    EXPECT_EQ(test.sprites().getFlock().isMember(helper), !attacks) << distance;
    EXPECT_EQ(shotsListed(test), attacks ? 1u : 0u) << distance;
  }
}

TEST(HelperBot, ShootsAtOnceThenAtMostEveryEighteenFramesWithSlowLongLivedShots) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.level().setUpPlayer(500.0f, 400.0f);
  HelperBot& helper = test.factory().createHelperBot(test.physics(), 50, 500.0f, 500.0f);
  helper.setFireCooldown(0);
  test.sprites().addBot(helper);
  RandomFloatingBot& enemy = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 600, 500);
  test.sprites().addBot(enemy);
  helper.think(test.sprites(), test.physics());
  ASSERT_EQ(shotsListed(test), 1u);
  const auto* shot = static_cast<const Projectile*>(test.sprites().getBots().back());
  EXPECT_EQ(shot->getLifetime(), HelperBot::SHOT_LIFETIME);
  EXPECT_FLOAT_EQ(shot->getProjectileSpeed(), 100.0f);
  // 33 pixels from the helper, then 37 more along the shot.
  EXPECT_FLOAT_EQ(shot->getProperties().x, 570.0f);
  // These 17 thinks fall inside the 18-frame cooldown that started with the first shot, so none of
  // them fires.
  for (int frame = 2; frame <= 18; ++frame) helper.think(test.sprites(), test.physics());
  EXPECT_EQ(shotsListed(test), 1u);
  // The 19th think, 18 frames after the first shot, is the first allowed to fire again.
  helper.think(test.sprites(), test.physics());
  EXPECT_EQ(shotsListed(test), 2u);
}

// With the helper exactly on the player the direction to follow has zero length, so the facing is
// reset to 0 whatever it was before, here 1.0.
TEST(HelperBot, StandingOnThePlayerFacesZero) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.level().setUpPlayer(300.0f, 300.0f);
  HelperBot& helper = test.factory().createHelperBot(test.physics(), 50, 300.0f, 300.0f);
  test.sprites().addBot(helper);
  helper.getProperties().rotation = 1.0f;
  helper.think(test.sprites(), test.physics());
  EXPECT_EQ(helper.getProperties().rotation, 0.0f);
}

TEST(RandomFloatingBot, WanderBoundsAreWidenedWhenEqualAndSwappedWhenReversed) {
  struct Case {
    uint32_t minimum, maximum, expectedMin, expectedMax;
  };
  RandomSource random;
  // Bounds in order are kept; equal bounds are widened by making the maximum the minimum plus 100,
  // so 5,5 becomes 5,105; reversed bounds are swapped.
  for (const Case& c : {Case{2, 20, 2, 20}, Case{5, 5, 5, 105}, Case{20, 2, 2, 20}}) {
    const RandomFloatingBot bot(random, c.minimum, c.maximum, 180);
    EXPECT_EQ(bot.getMinCycles(), c.expectedMin);
    EXPECT_EQ(bot.getMaxCycles(), c.expectedMax);
  }
  RandomFloatingBot bot(random, 2, 20, 180);
  // 200 draws check that the inclusive range [2, 20] holds at both ends.
  for (int i = 0; i < 200; ++i) {
    bot.pickRandomCycles();
    EXPECT_GE(bot.getCyclesRemaining(), 2u);
    EXPECT_LE(bot.getCyclesRemaining(), 20u);
  }
}

TEST(RandomFloatingBot, ChasesInEightDirectionsButNotFromStraightAboveOrOnThePlayer) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.level().setUpPlayer(500.0f, 500.0f);
  RandomFloatingBot& bot = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 300, 300);
  test.sprites().addBot(bot);
  bot.think(test.sprites(), test.physics());
  const b2Vec2 chase = bot.getBody()->GetLinearVelocity();
  // The chase speed is 0.03 × 180 × 180 = 972, and from (300,300) towards (500,500) it splits
  // equally between x and y with a facing of π/4.
  EXPECT_NEAR(chase.Length(), 0.03f * 180.0f * 180.0f, 0.01f);
  EXPECT_NEAR(chase.x, chase.y, 0.01f);
  EXPECT_NEAR(bot.getProperties().rotation, 3.1415927f / 4.0f, 1e-5f);

  struct Case {
    float x, y;
    bool near;
  };
  // Along each axis a gap under 300 counts as near: 299 is near and 300 is not. The two cases with
  // the bot in the player's column, straight above at a gap of 200 or on the player, are not near.
  for (const Case& c : {Case{500, 300, false}, Case{500, 500, false}, Case{201, 500, true}, Case{200, 500, false},
                        Case{700, 799, true}, Case{700, 800, false}}) {
    bot.getProperties().setPosition(c.x, c.y);
    EXPECT_EQ(bot.isPlayerNear(test.sprites()), c.near) << c.x << ", " << c.y;
  }
}

TEST(RandomSource, AFixedSeedReplaysTheSameNumbersWhateverTheClock) {
  RandomSource first;
  RandomSource second;
  first.fixSeed(7);
  second.fixSeed(7);
  second.seedFromClock();  // ignored once the seed is fixed
  std::vector<int32_t> drawn;
  for (int i = 0; i < 1000; ++i) {
    const int32_t number = first.next();
    EXPECT_EQ(second.next(), number);
    EXPECT_GE(number, 0);
    EXPECT_LE(number, RandomSource::MAX);
    drawn.push_back(number);
  }
  // Spread over the range, not stuck.
  EXPECT_LT(*std::min_element(drawn.begin(), drawn.end()), 1000);
  // With 1000 draws, the smallest below 1000 and the largest within 1000 of MAX show the output
  // covers both ends of the range.
  EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), RandomSource::MAX - 1000);
}

TEST(RandomSource, ASeededFactoryPlacesBotsThatWanderAlike) {
  std::vector<float> wander[2];
  for (std::vector<float>& run : wander) {
    TestEnvironment test{TestEnvironment::botPlay()};
    // Fixing the factory's seed before the bot is created makes its first cycle count and its next
    // five random velocities the same in both runs.
    test.factory().getRandom().fixSeed(1234);
    RandomFloatingBot& bot = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 300, 300);
    run.push_back(static_cast<float>(bot.getCyclesRemaining()));
    for (int i = 0; i < 5; ++i) {
      bot.pickRandomVelocity();
      run.push_back(bot.getBody()->GetLinearVelocity().x);
      run.push_back(bot.getBody()->GetLinearVelocity().y);
    }
  }
  EXPECT_EQ(wander[0], wander[1]);
}

TEST(RandomFloatingBot, ShoutsOneOfItsFiveExclamations) {
  RandomSource random;
  // Fifty draws are enough to see any out-of-set result; the check does not require all five to
  // appear.
  for (int i = 0; i < 50; ++i) {
    const std::wstring& shout = RandomFloatingBot::getExclamation(random);
    EXPECT_TRUE(shout == L"WHY?!" || shout == L"NOO" || shout == L"Ahh~" || shout == L"SALVATION" ||
                shout == L"Arrgh!");
  }
}

TEST(StealthBot, OpacityIsHalfTheSumOfBothPositionsAtMost255) {
  TestEnvironment test{TestEnvironment::botPlay()};
  StealthBot& bot = test.factory().createStealthBot(test.physics(), 0, 0);
  test.sprites().addBot(bot);
  struct Case {
    float playerX, playerY, botX, botY;
    int32_t alpha;
  };
  // The opacity is the sum of both positions halved with the sign dropped and capped at 255:
  // 10+20+30+41 = 101 gives 50, −100+20 = −80 gives 40, and 600 halves to 300, which is capped at
  // 255.
  for (const Case& c : {Case{10, 20, 30, 41, 50}, Case{-100, 0, 20, 0, 40}, Case{200, 200, 100, 100, 255}}) {
    test.level().setUpPlayer(c.playerX, c.playerY);
    bot.getProperties().setPosition(c.botX, c.botY);
    // The result is ignored: the call is made for its side effect of updating the opacity.
    bot.isPlayerNear(test.sprites());
    EXPECT_EQ(bot.getAlpha(), c.alpha);
  }
}

TEST(StealthBot, AWeakBotLurksOnlyWhileItsBudgetLasts) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.level().setUpPlayer(400.0f, 300.0f);
  StealthBot& bot = test.factory().createStealthBot(test.physics(), 300, 300);
  test.sprites().addBot(bot);
  // At 20 hit points the bot counts as weak, and a budget of one frame allows exactly one lurking
  // think.
  bot.getProperties().hitPoints = 20;
  bot.setLurkFrames(1);
  bot.think(test.sprites(), test.physics());
  EXPECT_EQ(bot.getAlpha(), StealthBot::LURK_ALPHA);
  // While lurking it creeps towards the player, 100 pixels to its right, at only 20 along x, and
  // spends its single frame.
  EXPECT_NEAR(bot.getBody()->GetLinearVelocity().x, 20.0f, 1e-4f);
  EXPECT_EQ(bot.getLurkFrames(), 0u);
  // Budget spent: it chases (within 500) as a healthy bot would.
  bot.think(test.sprites(), test.physics());
  // With the budget at 0 the next think uses the full chase speed of 1200 and drops the lurking
  // opacity.
  EXPECT_NEAR(bot.getBody()->GetLinearVelocity().x, 1200.0f, 0.01f);
  EXPECT_NE(bot.getAlpha(), StealthBot::LURK_ALPHA);
}

}  // namespace
