/*
 * Tests VexmoorContactRules as Box2D steps apply them through the TestEnvironment. The cases cover
 * shots that end on walls or when their lifetime runs out, the player's facing and velocity after
 * each step, and damage, kills, ammo refills and shouts for enemies. Further cases cover the
 * per-step contact collection cap, the stealth bot's ammo drain, invincibility and game over,
 * helper damage and leashing, and which bodies pass through a helper. The helpers below place
 * shots and walls and run steps; bots that leave play are detected by their absence from the
 * sprite manager's list and by a null body. FollowingHelper reproduces a game frame, with the
 * sprites' update followed by the physics step.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <list>
#include <numbers>
#include <string>
#include <vector>

#include "game/hud/VexmoorTextGenerator.h"
#include "support/TestEnvironment.h"
#include "game/bots/BotFactory.h"
#include "app/GameStateManager.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/StealthBot.h"
#include "game/rules/VexmoorContactRules.h"
#include "world/ContactCollection.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "data/WideText.h"
#include "game/hud/Dialog.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"
#include "world/ContactListener.h"
#include "world/Physics.h"

namespace {

// Whether the bot is still in play: listed in the sprite manager.
bool isListed(TestEnvironment& test, const Bot& bot) {
  // Removal from play is detected only by absence from this list, so a pointer comparison is
  // enough.
  const std::list<Bot*>& listed = test.sprites().getBots();
  return std::find(listed.begin(), listed.end(), &bot) != listed.end();
}

// A wall down column 7 (boxes from x 209), open space elsewhere.
void addWallAtColumnSeven(TestEnvironment& test) {
  // A 20-by-10 layer whose predicate marks every row of column 7 solid; the tile bodies must be
  // created after the layer exists.
  test.level().addTiledLayer(20, 10, [](int32_t column, int32_t) { return column == 7; });
  test.physics().createTileBodies();
}

// Steps until the shot leaves play; the number of the step it left in, or 0 after the limit.
int stepsUntilGone(TestEnvironment& test, const Projectile& shot, int limit) {
  // Steps are counted from 1, so a return of 51 means the shot left during the 51st step.
  for (int step = 1; step <= limit; ++step) {
    test.physicsStep();
    if (!isListed(test, shot)) return step;
  }
  return 0;
}

TEST(ContactRules, AWallEndsAShotInTheStepOfTheContactAnUntouchedShotOnItsFiftyFirstStep) {
  TestEnvironment test{TestEnvironment::botPlay()};
  addWallAtColumnSeven(test);
  Projectile& towardsWall = test.factory().createProjectile(test.physics(), 100.0f, 100.0f, 200.0f, 100.0f);
  test.sprites().addBot(towardsWall);
  EXPECT_EQ(towardsWall.getLifetime(), 50);
  EXPECT_FLOAT_EQ(towardsWall.getProperties().x, 137.0f);
  float lastX = 0.0f;
  int gone = 0;
  for (int step = 1; step <= 60 && !gone; ++step) {
    // The position is recorded before each step, so it holds where the shot was one step before it
    // left.
    lastX = towardsWall.getProperties().x;
    test.physicsStep();
    if (!isListed(test, towardsWall)) gone = step;
  }
  // Gone after more than one step yet before step 51 means the wall contact, not the 50-step
  // lifetime, ended it.
  ASSERT_GT(gone, 1);
  EXPECT_LT(gone, 51);
  // It was still short of the wall box (right edge at x + 16) one step before.
  EXPECT_GT(lastX + 16.0f, 209.0f - 4.0f);
  EXPECT_EQ(towardsWall.getBody(), nullptr);

  // Fired upwards at x 100, far from the wall, it touches nothing and survives its 50 steps,
  // leaving on the 51st.
  Projectile& free = test.factory().createProjectile(test.physics(), 100.0f, 300.0f, 100.0f, 250.0f);
  test.sprites().addBot(free);
  EXPECT_EQ(stepsUntilGone(test, free, 60), 51);
}

TEST(ContactRules, AfterEachStepThePlayerFacesTheCursorAndItsVelocityIsSpent) {
  struct Case {
    int32_t mouseX, mouseY;
    float rotation;
  };
  const float pi = std::numbers::pi_v<float>;
  // With the player at (100,100), a cursor above gives −π/2, right 0, below π/2 and left π.
  for (const Case& c : std::vector<Case>{{100, 50, -pi / 2}, {150, 100, 0.0f}, {100, 150, pi / 2}, {50, 100, pi}}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    test.viewport().setViewportOffsetX(40);  // the offset is not taken off the cursor
    AnimatedSprite& player = test.level().setUpPlayer(100.0f, 100.0f);
    test.physics().createTileBodies();
    test.pollMouse(c.mouseX, c.mouseY);
    test.physicsStep();
    EXPECT_NEAR(player.getProperties().rotation, c.rotation, 1e-5f) << c.mouseX << "," << c.mouseY;
  }
  TestEnvironment test{TestEnvironment::botPlay()};
  AnimatedSprite& player = test.level().setUpPlayer(100.0f, 100.0f);
  test.physics().createTileBodies();
  // At 60 pixels a second one step moves x by one pixel, to 101, after which both velocity
  // components are zeroed.
  player.getProperties().setVelocity(60.0f, 30.0f);
  test.physicsStep();
  EXPECT_NEAR(player.getProperties().x, 101.0f, 1e-3f);
  EXPECT_FLOAT_EQ(player.getProperties().velocityX, 0.0f);  // the controls set it again next frame
  EXPECT_FLOAT_EQ(player.getProperties().velocityY, 0.0f);
}

TEST(ContactRules, TheRulesOutliveANewPhysicsWorld) {
  TestEnvironment test{TestEnvironment::botPlay()};
  // The wall bodies and the shot are made in the new world, so a wall hit can only end the shot if
  // the rules are attached to it.
  test.physics().resetPhysicsWorld();
  addWallAtColumnSeven(test);
  Projectile& shot = test.factory().createProjectile(test.physics(), 150.0f, 100.0f, 200.0f, 100.0f);
  test.sprites().addBot(shot);
  const int gone = stepsUntilGone(test, shot, 60);
  EXPECT_GT(gone, 0);
  EXPECT_LT(gone, 51);
}

// Shoots from 50 pixels left of the bot: the shot starts overlapping it.
void shootAt(TestEnvironment& test, const Bot& target) {
  const SpriteProperties& at = target.getProperties();
  // The shot starts 37 pixels along its aim, 13 pixels left of the target's centre, and one
  // physics step lets the contact be applied.
  test.sprites().addBot(test.factory().createProjectile(test.physics(), at.x - 50.0f, at.y, at.x, at.y));
  test.physicsStep();
}

// The chat lines the dying bots shout, loaded as the game loads its chat file.
void loadChat(TestEnvironment& test) {
  // The later assertion expects the first line after the header, so the header is not used as a
  // chat line.
  test.textGenerator().getDialog().loadChatLines(
      test.game(), test.scratch().write("chat.txt", "header\nfirst chat line\nsecond chat line"));
}

TEST(ContactRules, FourHitsKillARandomFloatingBotWhichShoutsAndRefillsTheReserve) {
  TestEnvironment test{TestEnvironment::botPlay()};
  loadChat(test);
  Game& game = test.game();
  RandomFloatingBot& bot = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 400, 400);
  test.sprites().addBot(bot);
  SpriteProperties& player = test.sprites().getPlayer().getProperties();
  player.ammoReserve = 180;
  for (int hit = 1; hit <= 3; ++hit) {
    shootAt(test, bot);
    // Each hit costs 25 hit points, so after three hits 25 remain and the bot is still listed.
    EXPECT_EQ(bot.getProperties().hitPoints, 100 - 25 * hit);
    EXPECT_TRUE(isListed(test, bot));
  }
  EXPECT_EQ(player.ammoReserve, 180);
  // No level was loaded, so the pool is empty until the kill sends the bot back.
  EXPECT_EQ(test.factory().randomFloatingPoolSize(), 0u);
  shootAt(test, bot);
  EXPECT_FALSE(isListed(test, bot));
  EXPECT_EQ(bot.getBody(), nullptr);
  EXPECT_EQ(test.factory().randomFloatingPoolSize(), 1u);
  // The kill refills the reserve by 30, from 180 to 210, and puts a chat line at the bottom of the
  // dialog box.
  EXPECT_EQ(player.ammoReserve, 210);
  EXPECT_EQ(test.textGenerator().getDialog().getBoxLine(Dialog::BOX_LINES - 1), L"first chat line");
  const std::wstring shout = game.getText()->getTextGenerator()->getNamedText(L"spriteDialog");
  EXPECT_TRUE(shout == L"WHY?!" || shout == L"NOO" || shout == L"Ahh~" || shout == L"SALVATION" || shout == L"Arrgh!")
      << WideText::narrow(shout);
}

// The projectile counts once for being a projectile and once for the pair, as the rules' table
// has it: 33 such contacts leave room for one more entry, the 34th fills the step's collection.
TEST(ContactRules, AShotMeetingAnEnemyIsCollectedTwiceTowardsTheCapOfAStep) {
  TestEnvironment test{TestEnvironment::botPlay()};
  Projectile& shot = test.factory().createProjectile(test.physics(), 100.0f, 100.0f, 200.0f, 100.0f);
  RandomFloatingBot& floating = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 400, 400);
  StealthBot& stealth = test.factory().createStealthBot(test.physics(), 600, 400);
  VexmoorContactRules rules(test.game(), test.running(), test.factory());
  for (Bot* enemy : std::initializer_list<Bot*>{&floating, &stealth}) {
    ContactCollection affected;
    // The enemy is passed first here and second in the later calls; both orders collect the same
    // three entries, shot, enemy and shot again.
    rules.collectContact(enemy, &shot, affected);
    ASSERT_EQ(affected.size(), 3u);
    EXPECT_EQ(&affected[0], &shot);
    EXPECT_EQ(&affected[1], static_cast<AnimatedSprite*>(enemy));
    EXPECT_EQ(&affected[2], &shot);
    for (int contact = 2; contact <= 33; ++contact) rules.collectContact(&shot, enemy, affected);
    EXPECT_EQ(affected.size(), 99u);
    EXPECT_FALSE(affected.isFull());
    rules.collectContact(&shot, enemy, affected);
    EXPECT_TRUE(affected.isFull());
    // Removing duplicates leaves just the shot and the enemy, however many contacts were
    // collected.
    affected.makeDistinct();
    EXPECT_EQ(affected.size(), 2u);
  }
}

TEST(ContactRules, TenHitsKillAStealthBotWhichLurksFromTheEighthAndDiesSilently) {
  TestEnvironment test{TestEnvironment::botPlay()};
  Game& game = test.game();
  StealthBot& bot = test.factory().createStealthBot(test.physics(), 400, 400);
  // A full budget makes the two lurking thinks after hits 8 and 9 measurable against LURK_BUDGET.
  bot.setLurkFrames(StealthBot::LURK_BUDGET);
  test.sprites().addBot(bot);
  EXPECT_EQ(bot.getAlpha(), 0);
  SpriteProperties& player = test.sprites().getPlayer().getProperties();
  player.ammoReserve = 60;
  for (int hit = 1; hit <= 9; ++hit) {
    shootAt(test, bot);
    // A think after each hit lets the bot switch to lurking as soon as it becomes weak.
    bot.think(test.sprites(), test.physics());
    // 30 hit points are not yet weak; 20 are.
    EXPECT_EQ(bot.getAlpha() == StealthBot::LURK_ALPHA, hit >= 8) << "hit " << hit;
  }
  EXPECT_EQ(bot.getLurkFrames(), StealthBot::LURK_BUDGET - 2);
  EXPECT_TRUE(isListed(test, bot));
  shootAt(test, bot);
  EXPECT_FALSE(isListed(test, bot));
  // The kill refills the reserve from 60 to 90, and with no shout stored the named text is never
  // set.
  EXPECT_EQ(player.ammoReserve, 90);
  EXPECT_FALSE(game.getText()->getTextGenerator()->hasNamedText(L"spriteDialog"));
}

// The drain applies at every reported touching point; two overlapping boxes touch at two.
TEST(ContactRules, AStealthBotTouchingThePlayerDrainsTenRoundsAPointButNeverBelowZero) {
  // The reserves are 16-bit, but the subtraction below is done in int, so a drain larger than the
  // reserve becomes negative and is clamped to 0; for example, 10 with two points gives max(0,
  // −10) = 0.
  for (const uint16_t reserve : {0, 10, 30, 60}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    AnimatedSprite& player = test.level().setUpPlayer(300.0f, 300.0f);
    player.setKind(0);
    test.physics().createTileBodies();
    player.getProperties().ammoReserve = reserve;
    StealthBot& bot = test.factory().createStealthBot(test.physics(), 310, 300);
    test.sprites().addBot(bot);
    test.physicsStep();
    const int points = test.physics().getContactListener().getContactPointCount();
    ASSERT_GT(points, 0);
    const int expected = std::max(0, reserve - 10 * points);
    EXPECT_EQ(player.getProperties().ammoReserve, expected) << "from " << reserve;
    // Besides the drain, the touch costs the player 5 hit points.
    EXPECT_EQ(player.getProperties().hitPoints, 95);
  }
}

TEST(ContactRules, AnInvinciblePlayerLosesNoHitPointsButOneAtZeroStillEndsTheGame) {
  TestEnvironment test{TestEnvironment::botPlay()};
  AnimatedSprite& player = test.level().setUpPlayer(300.0f, 300.0f);
  test.physics().createTileBodies();
  player.setInvincible(true);
  // Placed 10 pixels from the player, so the bodies overlap during the first step.
  test.sprites().addBot(test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 310, 300));
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  test.physicsStep();
  EXPECT_EQ(player.getProperties().hitPoints, 100);
  EXPECT_EQ(test.state().getCurrentState(), GS_GAME_IN_PROGRESS);
  // Invincibility only blocks damage: a step that finds zero hit points still moves the state to
  // game over.
  player.getProperties().hitPoints = 0;
  test.physicsStep();
  EXPECT_EQ(test.state().getCurrentState(), GS_GAME_OVER);
}

TEST(ContactRules, AHelperTouchingAnEnemySurvivesTenContactsAndGoesBackToItsPoolOnTheEleventh) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.level().setUpPlayer(400.0f, 250.0f);  // within the leash
  HelperBot& helper = test.factory().createHelperBot(test.physics(), 50, 400.0f, 400.0f);
  test.sprites().addBot(helper);
  test.sprites().getFlock().addMember(helper);
  RandomFloatingBot& enemy = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 410, 400);
  test.sprites().addBot(enemy);
  EXPECT_EQ(test.factory().helperPoolSize(), 0u);
  for (int contact = 1; contact <= 10; ++contact) {
    // Kept overlapping: the contacts push the two apart.
    enemy.getBody()->SetTransform(b2Vec2(helper.getProperties().x + 10.0f, helper.getProperties().y), 0.0f);
    test.physicsStep();
    EXPECT_EQ(helper.getProperties().hitPoints, 100 - 10 * contact);
  }
  enemy.getBody()->SetTransform(b2Vec2(helper.getProperties().x + 10.0f, helper.getProperties().y), 0.0f);
  // The 11th contact takes the helper from 0 hit points to below zero, which removes it from play
  // and from the flock and returns it to the pool, while the enemy takes no damage from helpers.
  test.physicsStep();
  EXPECT_FALSE(isListed(test, helper));
  EXPECT_FALSE(test.sprites().getFlock().isMember(helper));
  EXPECT_EQ(test.factory().helperPoolSize(), 1u);
  EXPECT_EQ(enemy.getProperties().hitPoints, 100);
}

TEST(ContactRules, AHelperIsLeashedFurtherThan352PixelsFromThePlayer) {
  // 352 pixels is still within the leash and 352.1 is not; a leashed helper loses its listing,
  // flock membership and body in the same step.
  for (const auto& [offset, kept] : {std::pair<float, bool>{352.0f, true}, {352.1f, false}}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    test.level().setUpPlayer(100.0f, 100.0f);
    HelperBot& helper = test.factory().createHelperBot(test.physics(), 50, 100.0f + offset, 100.0f);
    test.sprites().addBot(helper);
    test.sprites().getFlock().addMember(helper);
    test.physicsStep();
    EXPECT_EQ(isListed(test, helper), kept) << offset;
    EXPECT_EQ(test.sprites().getFlock().isMember(helper), kept) << offset;
    EXPECT_EQ(helper.getBody() != nullptr, kept) << offset;
  }
}

// A helper summoned beside the player, following it: one logic step is the sprites' update (the
// flock steers) then the physics step, as in play.
struct FollowingHelper {
  // The helper is listed and joins the flock before any step, so the first update already steers
  // it.
  explicit FollowingHelper(TestEnvironment& env, float helperX, float helperY) : test(env) {
    helper = &test.factory().createHelperBot(test.physics(), 50, helperX, helperY);
    test.sprites().addBot(*helper);
    test.sprites().getFlock().addMember(*helper);
  }
  void steps(int count) {
    for (int step = 0; step < count; ++step) {
      // The update comes first so that the flock's steering is in place before the physics step
      // moves the bodies.
      test.sprites().update(test.frameServices());
      test.physicsStep();
    }
  }
  TestEnvironment& test;
  HelperBot* helper;
};

TEST(ContactRules, AFollowingHelperNeverPushesThePlayerNorBlocksItsWay) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.startControlledLevel();
  test.physics().createTileBodies();  // the player's body among them
  const SpriteProperties& player = test.sprites().getPlayer().getProperties();
  // Overlapping the player's box, where a helper that collided would push hardest.
  FollowingHelper following(test, 1010.0f, 1005.0f);
  // 600 steps of following from an overlapping start leave the player within a pixel of
  // (1000,1000), showing that the helper's body never pushed it.
  following.steps(600);
  EXPECT_LT(std::hypot(player.x - 1000.0f, player.y - 1000.0f), 1.0f);
  EXPECT_TRUE(isListed(test, *following.helper));

  // A helper standing still right in the player's way: the player walks through it unslowed.
  following.helper->getBody()->SetTransform(b2Vec2(1100.0f, 1000.0f), 0.0f);
  // A static body in the player's path would stop it if the two collided.
  following.helper->getBody()->SetType(b2_staticBody);
  // 100 pixels a second, under Box2D's cap of 2 pixels a step.
  for (int step = 0; step < 120; ++step) {
    // The velocity is set again every step because each physics step zeroes the player's velocity.
    test.sprites().getPlayer().getProperties().setVelocity(100.0f, 0.0f);
    test.physicsStep();
  }
  // 100 pixels a second over 120 steps of a sixtieth of a second is 200 pixels, from 1000 to 1200,
  // with nothing slowing it.
  EXPECT_NEAR(player.x, 1200.0f, 1.0f);
  EXPECT_EQ(following.helper->getProperties().hitPoints, 100);
}

TEST(ContactRules, ThePlayersAndAHelpersShotsPassThroughAHelper) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.startControlledLevel();
  FollowingHelper standing(test, 1200.0f, 1000.0f);
  // One shot of the player's and one of another helper's, each starting inside it and fired
  // straight through it (Box2D holds a body to 2 pixels a step).
  Projectile& players = test.factory().createProjectile(test.physics(), 1150.0f, 1000.0f, 1300.0f, 1000.0f);
  Projectile& helpers = test.factory().createProjectileFrom(test.physics(), 240.0f, 1200.0f, 950.0f, 1200.0f, 1100.0f);
  // This gives it a helper shot's lifetime, so it stays listed through the 40 steps, as the check
  // below expects.
  helpers.setLifetime(HelperBot::SHOT_LIFETIME);
  for (Projectile* shot : {&players, &helpers}) test.sprites().addBot(*shot);
  for (int step = 0; step < 40; ++step) test.physicsStep();
  EXPECT_EQ(standing.helper->getProperties().hitPoints, 100);
  EXPECT_TRUE(isListed(test, players));
  EXPECT_TRUE(isListed(test, helpers));
  // Both shots are past the helper's centre, still listed and not ended by it, and the helper took
  // no damage.
  EXPECT_GT(players.getProperties().x, 1250.0f);
  EXPECT_GT(helpers.getProperties().y, 1050.0f);
}

}  // namespace
