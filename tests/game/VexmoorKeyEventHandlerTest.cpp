/*
 * Tests VexmoorKeyEventHandler by polling input one frame at a time with an exact set of held keys
 * and a mouse point. Most controls act on the frame a key goes down and ignore it while held, so
 * tests insert release frames between presses. PlayerControls covers pause, reload, delayed shots,
 * movement, viewport following, frame-rate keys, the invincibility toggle and helper summoning on
 * a controlled level. LevelJumps checks Left Ctrl with a digit against the shipped level list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "world/Physics.h"
#include "world/World.h"
#include "game/bots/BotFactory.h"
#include "app/GameStateManager.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "graphics/GameGraphics.h"
#include "graphics/RenderList.h"
#include "gui/GameGUI.h"
#include "platform/GameInput.h"
#include "platform/GameTimer.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"
#include "script/TileEventScript.h"
#include "graphics/Viewport.h"

namespace {

// A running level in the assets folder: the player (32 x 32) at (1000, 1000) in a 3200 x 3200
// world of open floor, a 640 x 480 screen with the viewport centred on the player, and the
// game's key handler registered with the input service.
class PlayerControls : public testing::Test {
 protected:
  // Viewport offsets when it is centred on the player; adding them turns a screen point into a
  // world point.
  static constexpr int32_t CENTRED_X = TestEnvironment::CENTRED_VIEW_X;
  static constexpr int32_t CENTRED_Y = TestEnvironment::CENTRED_VIEW_Y;

  PlayerControls() {
    test.startControlledLevel();
  }

  Game& game() { return test.game(); }
  GameStateManager& state() { return test.state(); }
  Viewport& viewport() { return test.viewport(); }
  AnimatedSprite& player() { return test.sprites().getPlayer(); }
  SpriteProperties& playerAt() { return player().getProperties(); }
  // One poll in which exactly these keys are down; any key left out counts as released.
  void frame(const std::vector<int>& held, MousePoint mouse = {}) { test.pollHolding(held, mouse); }
  std::vector<Projectile*> shots() { return test.shots(); }

  TestEnvironment test{TestEnvironment::botPlay()};
};

TEST_F(PlayerControls, TabPausesAndOnlyTheNextPressResumes) {
  // The pausing frame still plays out: D moves the player although Tab paused the game.
  frame({KeyCodes::TAB, 'D'});
  EXPECT_EQ(state().getCurrentState(), GS_PAUSED);
  EXPECT_FLOAT_EQ(playerAt().velocityX, 200.0f);
  frame({KeyCodes::TAB});  // the same press, still held
  EXPECT_EQ(state().getCurrentState(), GS_PAUSED);
  // A is ignored while paused, so the velocity is still the 200 set before.
  frame({'A'});
  EXPECT_EQ(state().getCurrentState(), GS_PAUSED);
  EXPECT_FLOAT_EQ(playerAt().velocityX, 200.0f);  // no control while paused
  // Tab was released by the frame holding only A, so this is a new press and it resumes play.
  frame({KeyCodes::TAB});
  EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
}

TEST_F(PlayerControls, TabLeavesTheObjectiveScreenAndDoesNothingInTheMenu) {
  state().setCurrentState(GS_OBJECTIVE);
  frame({KeyCodes::TAB});
  EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
  state().setCurrentState(GS_MAIN_MENU);
  // Releases Tab so the next frame is a fresh press, which the menu still ignores.
  frame({});
  frame({KeyCodes::TAB});
  EXPECT_EQ(state().getCurrentState(), GS_MAIN_MENU);
}

TEST_F(PlayerControls, ReloadFillsTheClipFromTheReserveDiscardsWhatWasLeftAndSaysWhenTheReserveIsEmpty) {
  struct Case {
    uint16_t reserve, clip, reserveAfter, clipAfter;
    std::wstring message;
  };
  // A reload that empties the reserve says so at once.
  const std::vector<Case> cases{{12, 3, 0, 12, L"NEED AMMO!!!!"},
                                {45, 3, 15, 30, L""},
                                {30, 29, 0, 30, L"NEED AMMO!!!!"},
                                {0, 5, 0, 5, L"NEED AMMO!!!!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve);
    // Cleared so each case sees only its own message.
    game().getText()->getTextGenerator()->setNamedTextContent(L"playerDialog", L"");
    playerAt().ammoReserve = c.reserve;
    playerAt().ammoInClip = c.clip;
    frame({'R'});
    frame({'R'});  // held: no second reload
    // The release makes the next case's first R a new press.
    frame({});
    EXPECT_EQ(playerAt().ammoReserve, c.reserveAfter);
    EXPECT_EQ(playerAt().ammoInClip, c.clipAfter);
    EXPECT_EQ(test.playerMessage(), c.message);
  }
}

TEST_F(PlayerControls, TheShotLeavesInTheFrameAfterTheClickAtTheLaterMousePoint) {
  playerAt().ammoReserve = 10;
  playerAt().ammoInClip = 5;
  frame({KeyCodes::LEFT_BUTTON}, {100, 100});
  // A click fires nothing in its own frame.
  EXPECT_TRUE(shots().empty());
  frame({}, {300, 50});
  ASSERT_EQ(shots().size(), 1u);
  const Projectile& shot = *shots().front();
  // The shot aims at the mouse point of the frame after the click, shifted by the viewport into
  // world coordinates.
  EXPECT_FLOAT_EQ(shot.getTargetPoint().x, static_cast<float>(300 + CENTRED_X));
  EXPECT_FLOAT_EQ(shot.getTargetPoint().y, static_cast<float>(50 + CENTRED_Y));
  EXPECT_NE(shot.getBody(), nullptr);
  EXPECT_EQ(playerAt().ammoInClip, 4);
  // Firing takes from the clip only, never from the reserve.
  EXPECT_EQ(playerAt().ammoReserve, 10);
  frame({}, {300, 50});
  // The button is up, so there is no further shot.
  EXPECT_EQ(shots().size(), 1u);  // one click, one shot
}

TEST_F(PlayerControls, AClickOnAMenuThatStartsPlayIsNoShot) {
  playerAt().ammoInClip = 5;
  for (GameState menu : {GS_MAIN_MENU, GS_PAUSED}) {
    state().setCurrentState(menu);
    frame({KeyCodes::LEFT_BUTTON}, {100, 100});
    // The click was taken while a menu was on screen, so the next frame in play must not fire it.
    state().setCurrentState(GS_GAME_IN_PROGRESS);  // what "Start" or "Resume" under the mouse does
    frame({}, {100, 100});
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(playerAt().ammoInClip, 5);
  }
}

TEST_F(PlayerControls, AClickWithAnEmptyClipAsksForAReloadAndWithNoRoundsAtAllDoesNothing) {
  playerAt().ammoReserve = 0;
  playerAt().ammoInClip = 0;
  frame({KeyCodes::LEFT_BUTTON});
  frame({});
  EXPECT_TRUE(shots().empty());
  // With no rounds anywhere, nothing happens and no message appears.
  EXPECT_EQ(test.playerMessage(), L"");
  playerAt().ammoReserve = 7;
  frame({KeyCodes::LEFT_BUTTON});
  frame({});
  EXPECT_TRUE(shots().empty());
  // Rounds in the reserve only prompt for a reload; the reserve stays at 7, so nothing reloads by
  // itself.
  EXPECT_EQ(test.playerMessage(), L"RELOAD!!!");
  EXPECT_EQ(playerAt().ammoReserve, 7);
}

TEST_F(PlayerControls, MovementIsTwoHundredPixelsPerSecondInEveryDirection) {
  struct Case {
    std::vector<int> keys;
    float x, y;
  };
  // A diagonal keeps the speed at 200 by scaling each axis by 1/sqrt(2), giving about 141.42.
  const float diagonal = 200.0f * 0.70710678f;
  // For opposing keys one of them wins: A over D, and S over W.
  const std::vector<Case> cases{{{'D'}, 200.0f, 0.0f},         {{'A', 'D'}, -200.0f, 0.0f},
                                {{'W', 'D'}, diagonal, -diagonal}, {{'S', 'W'}, 0.0f, 200.0f},
                                {{'A', 'S'}, -diagonal, diagonal}, {{}, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    // Reset each time to show that the handler sets the speed back to 200.
    playerAt().speed = 50.0f;
    frame(c.keys);
    EXPECT_NEAR(playerAt().velocityX, c.x, 1e-3f);
    EXPECT_NEAR(playerAt().velocityY, c.y, 1e-3f);
    EXPECT_FLOAT_EQ(playerAt().speed, 200.0f);
  }
}

TEST_F(PlayerControls, TheViewFollowsRightAndDownAtOnceButLeftAndUpOnlyFromFurtherOff) {
  struct Case {
    float offset;
    int32_t step;
  };
  // The step is ceil(0.0007 x d x d) with the sign of d, taken after the sign.
  const std::vector<Case> cases{{0.0f, 0}, {-20.0f, 0}, {20.0f, 1}, {-37.0f, 0}, {-40.0f, -1}, {100.0f, 7},
                                {-100.0f, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // Each case starts from the centred view, with the player offset equally on both axes.
    viewport().setViewportX(CENTRED_X);
    viewport().setViewportY(CENTRED_Y);
    playerAt().setPosition(1000.0f + c.offset, 1000.0f + c.offset);
    frame({});
    EXPECT_EQ(viewport().getViewportX(), CENTRED_X + c.step);
    EXPECT_EQ(viewport().getViewportY(), CENTRED_Y + c.step);
  }
}

TEST_F(PlayerControls, TheViewStopsAtTheWorldsEdge) {
  viewport().setViewportX(0);
  viewport().setViewportY(0);
  playerAt().setPosition(5.0f, 5.0f);
  // Ten frames of pull towards negative coordinates, and the viewport stays clamped at zero.
  for (int i = 0; i < 10; ++i) frame({});
  EXPECT_EQ(viewport().getViewportX(), 0);
  EXPECT_EQ(viewport().getViewportY(), 0);
}

TEST_F(PlayerControls, HomeAndEndChangeTheTargetFrameRateWithinFiveToAHundredInEveryState) {
  struct Case {
    int key;
    int frames;
    int32_t reached;
  };
  // The rate moves one per frame while the key is held, not only on a press: from 60 it takes 40
  // frames to reach 100 and 55 to reach 5. The main menu shows that it works outside play.
  for (const Case& c : {Case{KeyCodes::HOME, 40, 100}, Case{KeyCodes::END, 55, 5}}) {
    game().getTimer()->setTargetFPS(60);
    state().setCurrentState(GS_MAIN_MENU);
    for (int i = 1; i < c.frames; ++i) frame({c.key});
    EXPECT_NE(game().getTimer()->getTargetFPS(), c.reached);
    frame({c.key});
    EXPECT_EQ(game().getTimer()->getTargetFPS(), c.reached);
    EXPECT_EQ(test.playerMessage(), L"Target " + std::to_wstring(c.reached) + L" fps");
    // One more frame stays at the limit.
    frame({c.key});
    EXPECT_EQ(game().getTimer()->getTargetFPS(), c.reached);
  }
  game().getTimer()->setTargetFPS(60);
  frame({KeyCodes::HOME, KeyCodes::END});
  // With both keys held, only Home counts.
  EXPECT_EQ(game().getTimer()->getTargetFPS(), 61);  // Home wins
  EXPECT_EQ(test.playerMessage(), L"Target 61 fps");
}

TEST_F(PlayerControls, LeftCtrlWithIFlipsInvincibilityOncePerPressOfI) {
  // Right Ctrl does not count as the modifier.
  frame({KeyCodes::RIGHT_CONTROL, 'I'});
  EXPECT_FALSE(player().isInvincible());
  frame({});
  // Held for 30 frames: one flip, one message.
  for (int held = 0; held < 30; ++held) {
    frame({KeyCodes::LEFT_CONTROL, 'I'});
    EXPECT_TRUE(player().isInvincible()) << held;
  }
  EXPECT_EQ(test.playerMessage(), L"Invincible");
  frame({});
  EXPECT_TRUE(player().isInvincible());
  // I pressed first, Left Ctrl after: the press of I was not with Left Ctrl.
  frame({'I'});
  frame({KeyCodes::LEFT_CONTROL, 'I'});
  EXPECT_TRUE(player().isInvincible());
  frame({KeyCodes::LEFT_CONTROL});
  frame({KeyCodes::LEFT_CONTROL, 'I'});
  EXPECT_FALSE(player().isInvincible());
  EXPECT_EQ(test.playerMessage(), L"Vulnerable");
}

TEST_F(PlayerControls, SpaceSummonsAHelperBesideThePlayerUntilThePoolIsEmpty) {
  BotFactory& factory = test.factory();
  factory.buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
  const size_t idle = factory.helperPoolSize();  // one per level load on a new factory
  ASSERT_EQ(idle, 1u);
  // The helper appears 40 pixels right of and below the player, at (1040, 1050).
  playerAt().setPosition(1000.0f, 1010.0f);
  for (size_t i = 0; i < idle; ++i) {
    frame({KeyCodes::SPACE});
    frame({KeyCodes::SPACE});  // held: one helper per press
    frame({});
  }
  EXPECT_EQ(factory.helperPoolSize(), 0u);
  EXPECT_EQ(test.playerMessage(), L"");
  Flock& flock = test.sprites().getFlock();
  EXPECT_EQ(flock.size(), idle);
  const auto* helper = dynamic_cast<const HelperBot*>(test.sprites().getBots().back());
  ASSERT_NE(helper, nullptr);
  EXPECT_TRUE(flock.isMember(*helper));
  EXPECT_NE(helper->getBody(), nullptr);
  EXPECT_FLOAT_EQ(helper->getProperties().x, 1040.0f);
  EXPECT_FLOAT_EQ(helper->getProperties().y, 1050.0f);

  // With the pool empty, Space only shows the message and adds no bot.
  frame({KeyCodes::SPACE});
  EXPECT_EQ(test.playerMessage(), L"You've reached the maximum number of bots!");
  EXPECT_EQ(test.sprites().getBots().size(), idle);
  EXPECT_EQ(flock.size(), idle);
}

// Level jumps with the shipped levels.
class LevelJumps : public testing::Test {
 protected:
  // Registers the key handler without starting a level.
  LevelJumps() { env.registerKeyHandler(); }
  // Tears down whatever level the test loaded.
  ~LevelJumps() override { state().runLevelTeardown(env.game()); }

  GameStateManager& state() { return env.state(); }
  void frame(const std::vector<int>& held) { env.pollHolding(held, {}); }
  // Loaded means a level object, at least one world layer and a physics body for the player.
  bool levelIsLoaded() {
    return state().getLevel() && !state().getWorld().getLayers().empty() &&
           state().getSpriteManager()->getPlayer().getBody() != nullptr;
  }

  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
};

TEST_F(LevelJumps, LeftCtrlWithADigitStartsThatLevelFromTheMenuAndRightCtrlDoesNothing) {
  env.loadShippedLevelList();
  // Right Ctrl with a digit changes nothing.
  frame({KeyCodes::RIGHT_CONTROL, '1'});
  EXPECT_EQ(state().getCurrentState(), GS_MAIN_MENU);
  EXPECT_FALSE(levelIsLoaded());
  // The release makes the next Left Ctrl press a new one.
  frame({});
  frame({KeyCodes::LEFT_CONTROL, '1'});
  EXPECT_EQ(state().getCurrentState(), GS_LOADING_LEVEL);
  EXPECT_EQ(state().getCurrentLevel(), 0u);
  // The level is built in the same frame as the key press, while the state is still loading.
  EXPECT_TRUE(levelIsLoaded());
  env.step();
  EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);

  frame({KeyCodes::LEFT_CONTROL, '3'});
  EXPECT_EQ(state().getCurrentState(), GS_LOADING_LEVEL);
  EXPECT_EQ(state().getCurrentLevel(), 2u);
  EXPECT_TRUE(levelIsLoaded());
  // The newly loaded level's tile event counter starts at 1.
  EXPECT_EQ(state().getTileEvents()->getEventCounter(), 1);
}

TEST_F(LevelJumps, AJumpToALevelTheListDoesNotHaveLeavesTheRunningLevelAlone) {
  // The list gets only this level, so digits 2, 3 and 9 name levels it does not have.
  state().getLevels().add({L"Moor", L"data/levels/moor/MoorLevelInit.txt", {}});
  frame({KeyCodes::LEFT_CONTROL, '1'});
  env.step();
  ASSERT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
  ASSERT_TRUE(levelIsLoaded());
  // Counts taken before the jumps; if they stay the same, nothing was torn down or rebuilt.
  const size_t bots = state().getSpriteManager()->getBots().size();
  const int32_t worldItems = env.game().getGraphics()->getWorldRenderList()->getSize();

  for (int key : {'2', '3', '9'}) {
    // Releases the keys so each Ctrl and digit combination is a new press.
    frame({});
    frame({KeyCodes::LEFT_CONTROL, key});
    EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
    EXPECT_EQ(state().getCurrentLevel(), 0u);
    EXPECT_TRUE(levelIsLoaded());
    EXPECT_EQ(state().getSpriteManager()->getBots().size(), bots);
    EXPECT_EQ(env.game().getGraphics()->getWorldRenderList()->getSize(), worldItems);
  }
}

}  // namespace
