/*
 * Exercises SpriteManager inside a full TestEnvironment. It covers the bot list's order and
 * removal, the sprite type registry, and the order of animation and think in update. It also
 * checks culling, rounding and draw order when sprites become render items, and the mouse-over and
 * click texts that calcMouse writes. The mouse texts are read back from the named text
 * "SpriteManagerCalcMouse" that the game's text generator holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "world/World.h"
#include "world/TiledLayer.h"
#include "world/Physics.h"
#include "app/GameStateManager.h"
#include "graphics/RenderList.h"
#include "graphics/SdlGraphics.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "graphics/Viewport.h"

namespace {

std::wstring mouseText(TestEnvironment& test) {
  return test.game().getText()->getTextGenerator()->getNamedText(L"SpriteManagerCalcMouse");
}

// removeBot returns the bot it took out, or nullptr for a bot never added or already removed.
// addSpriteType hands out indices in order, and getSpriteType gives nullptr past the last one.
TEST(SpriteManager, ListsBotsInInsertionOrderAndRemovesOnlyListedOnes) {
  TestEnvironment test{640, 480};
  TestBot& a = test.level().addBot(0, 0);
  TestBot& b = test.level().addBot(0, 0);
  TestBot& c = test.level().addBot(0, 0);
  TestBot stranger;
  EXPECT_EQ(test.sprites().removeBot(stranger), nullptr);
  EXPECT_EQ(test.sprites().removeBot(b), &b);
  EXPECT_EQ(test.sprites().removeBot(b), nullptr);
  EXPECT_EQ(test.sprites().getBots(), (std::list<Bot*>{&a, &c}));
  test.sprites().unloadSprites();
  EXPECT_TRUE(test.sprites().getBots().empty());
  EXPECT_EQ(a.getKind(), 3);  // unloading leaves the bots as they are

  AnimatedSpriteType first;
  AnimatedSpriteType second;
  EXPECT_EQ(test.sprites().addSpriteType(first), 0);
  EXPECT_EQ(test.sprites().addSpriteType(second), 1);
  EXPECT_EQ(test.sprites().getSpriteType(1), &second);
  EXPECT_EQ(test.sprites().getSpriteType(2), nullptr);
}

TEST(SpriteManager, UpdateAnimatesAndLetsBotsAddedDuringThePassThinkInIt) {
  TestEnvironment test{640, 480};
  test.level().setUpPlayer(0, 0);
  test.level().botType.addAnimationSequence(L"FLOATING_STATE");
  test.level().botType.appendFrame(L"FLOATING_STATE", 600, 1);
  test.level().botType.appendFrame(L"FLOATING_STATE", 601, 1);
  TestBot& shooter = test.level().addBot(0, 0);
  TestBot& shot = *test.level().bots.emplace_back(std::make_unique<TestBot>());
  shot.setSpriteType(&test.level().botType);
  shot.setCurrentState(L"FLOATING_STATE");
  std::vector<std::string> order;
  shooter.onThink = [&]() {
    order.push_back("shooter");
    // Only on the shooter's first think, so the shot is added once.
    if (shooter.thinkCount == 1) test.sprites().addBot(shot);
  };
  shot.onThink = [&]() {
    order.push_back("shot");
    // Each bot's animation steps before it thinks.
    EXPECT_EQ(shot.getCurrentImageId(), 601u);
  };
  test.sprites().update(test.frameServices());
  EXPECT_EQ(order, (std::vector<std::string>{"shooter", "shot"}));
  // After one update the shooter's sequence has stepped from 600 to 601.
  EXPECT_EQ(shooter.getCurrentImageId(), 601u);
  EXPECT_EQ(shot.thinkCount, 1);
}

// The viewport starts at (100, 50) and is 640 by 480. Sprites are 32 wide, so a bot at x 68 ends
// exactly at 100 and is culled. A bot at x 740 starts at screen x 640 and is culled too. A bot at
// y 529 lands on screen row 479. The player is set up first yet comes out last.
TEST(SpriteManager, CullsAtTheViewportsEdgeRoundsHalvesUpAndDrawsThePlayerLast) {
  TestEnvironment test{640, 480};
  test.viewport().setViewportX(100);
  test.viewport().setViewportY(50);
  AnimatedSprite& player = test.level().setUpPlayer(110.5f, 49.5f);
  player.getProperties().rotation = 1.25f;
  player.getProperties().z = 2.5f;
  test.level().addBot(68.0f, 60.0f);           // right edge on the viewport's left edge: culled
  test.level().addBot(68.5f, 60.0f).setAlpha(40);  // half a pixel inside: drawn at -31.5 -> -31
  test.level().addBot(740.0f, 60.0f);          // left edge on the viewport's right edge: culled
  test.level().addBot(200.0f, 529.0f);         // last visible row
  test.state().setCurrentState(GS_GAME_OVER);
  test.sprites().addSpriteItemsToRenderList(test.worldList(), test.viewport());
  const std::vector<RenderItem> items = TestEnvironment::itemsOf(test.worldList());
  // The half-pixel bot, the bottom-row bot and the player; both edge bots are left out.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].x, -31);
  EXPECT_EQ(items[0].y, 10);
  EXPECT_EQ(items[0].alpha, 40);
  EXPECT_EQ(items[0].textureId, 600u);
  EXPECT_EQ(items[1].y, 479);
  const RenderItem& drawnPlayer = items[2];
  EXPECT_EQ(drawnPlayer.textureId, 500u);
  EXPECT_EQ(drawnPlayer.x, 11);  // 10.5
  EXPECT_EQ(drawnPlayer.y, 0);   // -0.5
  EXPECT_EQ(drawnPlayer.z, 3);   // 2.5
  EXPECT_EQ(drawnPlayer.width, 32);
  EXPECT_FLOAT_EQ(drawnPlayer.rotationInRadians, 1.25f);

  // The level's items, sprites among them, reach the lists only while it is loaded.
  test.worldList().clear();
  // Outside a level, addRenderItems puts nothing into the world list.
  test.state().setCurrentState(GS_MAIN_MENU);
  test.state().addRenderItems(test.worldList(), *test.graphics().getGUIRenderList());
  EXPECT_EQ(test.worldList().getSize(), 0);
}

TEST(SpriteManager, NearestRoundsHalvesTowardsPlusInfinity) {
  struct Case {
    float x;
    int32_t drawnAt;
  };
  // Each case rounds to floor(x + 0.5): -2.5 gives -2 and -2.6 gives -3. A fresh environment with
  // no viewport offset set makes the drawn x the rounded world x.
  for (const Case& c : std::vector<Case>{{10.5f, 11}, {-0.5f, 0}, {-2.5f, -2}, {-2.6f, -3}, {3.49f, 3}}) {
    TestEnvironment test{640, 480};
    test.level().setUpPlayer(c.x, 0.0f);
    test.state().setCurrentState(GS_GAME_IN_PROGRESS);
    test.sprites().addSpriteItemsToRenderList(test.worldList(), test.viewport());
    ASSERT_EQ(test.worldList().getSize(), 1);
    test.worldList().resetIterator();
    EXPECT_EQ(test.worldList().next().x, c.drawnAt) << c.x;
  }
}

TEST(SpriteManager, MouseOverAndClickTextsWithThePlayerWinningOverBots) {
  TestEnvironment test{640, 480};
  test.viewport().setViewportX(1000);
  // With the viewport at x 1000, the player spans screen x 100 to 132 and the bot spans 110 to
  // 142.
  test.level().setUpPlayer(1100.0f, 100.0f);
  test.level().addBot(1110.0f, 110.0f);
  SpriteManager& sprites = test.sprites();

  test.pollMouse(50, 50);
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(mouseText(test), L"No Mouse Over");
  EXPECT_EQ(sprites.getMouseOverSprite(), nullptr);

  // Exactly on the player's right edge (x + 32) still counts; the bot under it is not examined.
  test.pollMouse(132, 120);
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(sprites.getMouseOverSprite(), &sprites.getPlayer());
  // The mouse is over the player, but nothing is selected yet.
  EXPECT_EQ(mouseText(test), L"No Selection");

  // The first press is a new click, which selects the player.
  test.pollMouse(132, 120, true);
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(mouseText(test), L"Clicked Player");
  EXPECT_EQ(sprites.getSelectedSprite(), &sprites.getPlayer());

  test.pollMouse(132, 120, true);  // held, not a new click
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(mouseText(test), L"Mouse Over Player");

  // Point (141, 141) lies beyond the player's 132 edge but within the bot's 142 edge.
  test.pollMouse(141, 141);  // the bot only
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(mouseText(test), L"Mouse Over Bot");

  // Clicking empty ground keeps the selection.
  test.pollMouse(400, 400, false);
  test.pollMouse(400, 400, true);
  sprites.calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(mouseText(test), L"No Mouse Over");
  EXPECT_EQ(sprites.getSelectedSprite(), &sprites.getPlayer());
}

TEST(SpriteManager, TheLaterOfTwoOverlappingBotsWinsAndAClickSelectsIt) {
  TestEnvironment test{640, 480};
  test.level().setUpPlayer(500.0f, 400.0f);
  test.level().addBot(100.0f, 100.0f);
  TestBot& later = test.level().addBot(110.0f, 110.0f);
  test.level().addBot(300.0f, 100.0f);
  // The mouse at (120, 120) lies over both of the first two bots.
  test.pollMouse(120, 120);
  test.sprites().calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(test.sprites().getMouseOverSprite(), &later);
  EXPECT_EQ(mouseText(test), L"No Selection");
  // Release then press, so the press counts as a new click.
  test.pollMouse(120, 120, false);
  test.pollMouse(120, 120, true);
  test.sprites().calcMouse(test.viewport(), *test.game().getInput(), test.game().getText()->getTextGenerator());
  EXPECT_EQ(test.sprites().getSelectedSprite(), &later);
  // Once a bot is selected, hovering it reports "Mouse Over Bot".
  EXPECT_EQ(mouseText(test), L"Mouse Over Bot");
}

}  // namespace
