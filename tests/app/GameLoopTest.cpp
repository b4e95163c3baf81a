#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/GameStateManager.h"
#include "game/hud/HitPointDisplay.h"
#include "platform/GameInput.h"
#include "platform/GameTimer.h"
#include "platform/KeyEventHandler.h"
#include "sprites/SpriteManager.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {

// Stops the game when Escape goes down; counts the frames it was asked about.
struct ExitOnEscape : KeyEventHandler {
  explicit ExitOnEscape(Game& game) : game(game) {}
  void handleKeyEvents() override {
    ++frames;
    if (game.getInput()->isKeyDownForFirstTime(KeyCodes::ESCAPE)) game.shutdown();
  }
  Game& game;
  int frames = 0;
};

// The real main loop, run whole, with the test's own callbacks in place of the game's.
struct GameLoopTest : testing::Test {
  TestEnvironment env;
  Game& game = env.game();
  ExitOnEscape handler{game};
  int initCalls = 0;
  int frameCalls = 0;
  void SetUp() override {
    game.getInput()->registerKeyHandler(&handler);
    game.setInitCallback([this](Game&) { ++initCalls; });
    game.setFrameCallback([this](Game&) {
      // Stop after the third drawn frame.
      if (++frameCalls == 3) env.input().keys[KeyCodes::ESCAPE] = true;
    });
  }
};

TEST_F(GameLoopTest, AFrameWhoseInputStopsTheGameDoesNothingElse) {
  game.runGameLoop();
  EXPECT_EQ(initCalls, 1);
  EXPECT_EQ(handler.frames, 4);
  EXPECT_EQ(frameCalls, 3);
  // The timer measures once per frame of logic: the fourth frame had none.
  EXPECT_EQ(game.getTimer()->getLoopCounter(), 3u);
  EXPECT_EQ(game.getStateManager()->getCurrentState(), GS_EXIT_GAME);
}

TEST_F(GameLoopTest, TheLoopHoldsTheFrameRateWithOneSleepPerFrame) {
  game.runGameLoop();
  EXPECT_EQ(env.clock().sleeps, (std::vector<uint32_t>{16, 16, 16}));
  EXPECT_EQ(env.clock().now, 3u * 16u);
}

TEST_F(GameLoopTest, HitPointsShowOnlyWhileTheLevelRuns) {
  HitPointDisplay hitPoints;
  hitPoints.init(game);
  TextGenerator& generator = *game.getText()->getTextGenerator();
  const auto entry = static_cast<size_t>(generator.getNamedTextEntry(L"playerHP"));
  EXPECT_EQ(game.getText()->getTextEntry(entry).x, 23);
  EXPECT_EQ(game.getText()->getTextEntry(entry).y, 23);

  TestLevel::runningLevel(game).getSprites().getPlayer().getProperties().hitPoints = -12;
  game.getStateManager()->setCurrentState(GS_PAUSED);
  hitPoints.update(game);
  EXPECT_EQ(generator.getNamedText(L"playerHP"), L"");

  game.getStateManager()->setCurrentState(GS_GAME_IN_PROGRESS);
  hitPoints.update(game);
  EXPECT_EQ(generator.getNamedText(L"playerHP"), L"HP: -12");
  EXPECT_TRUE(game.getText()->getTextEntry(entry).largeFont);
  EXPECT_EQ(game.getText()->getTextEntry(entry).colour.blue, 254);
}

}  // namespace

// The window's close (or SIGTERM, which SDL turns into a quit event) and a level jump in one frame:
// the quit wins, and nothing loads after it.
TEST(QuitRequest, WinsOverALevelJumpInTheSameFrame) {
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  env.loadShippedLevelList();
  env.registerKeyHandler();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  env.input().hold({KeyCodes::LEFT_CONTROL, '3'});
  EXPECT_FALSE(env.step());
  EXPECT_EQ(env.state().getCurrentState(), GS_EXIT_GAME);
  EXPECT_EQ(env.state().getLevel(), nullptr);
}
