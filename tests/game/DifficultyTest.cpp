#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameStateManager.h"
#include "game/bots/BotFactory.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "game/rules/VexmoorContactRules.h"
#include "support/TestEnvironment.h"
#include "world/Physics.h"

namespace {
using Difficulty = Settings::Difficulty;

// A wandering bot touching the player in a real physics step costs what the difficulty says
// (Normal's 5 is the existing rules' tests' own).
TEST(Difficulty, AWanderingBotsTouchCostsTwoOnEasyAndEightOnHard) {
  for (const auto& [difficulty, left] : {std::pair{Difficulty::EASY, 98}, std::pair{Difficulty::NORMAL, 95},
                                        std::pair{Difficulty::HARD, 92}}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    AnimatedSprite& player = test.level().setUpPlayer(300.0f, 300.0f);
    test.physics().createTileBodies();
    test.running().getRun().difficulty = difficulty;
    test.physics().setContactRules(std::make_unique<VexmoorContactRules>(test.game(), test.running(), test.factory()));
    test.sprites().addBot(test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 310, 300));
    test.state().setCurrentState(GS_GAME_IN_PROGRESS);
    test.physicsStep();
    EXPECT_EQ(player.getProperties().hitPoints, left) << Settings::DIFFICULTY_NAMES[static_cast<int>(difficulty)];
  }
}

// Contact in every step: on Easy a loss of 2, then 30 steps without loss while the player
// blinks, then the next loss; on Normal and Hard a loss every step. Afterwards the player shows
// at its own alpha again.
TEST(Difficulty, OnEasyALossIsFollowedByThirtyStepsOfBlinkingRecovery) {
  struct Case {
    Difficulty difficulty;
    int loss;
    std::vector<int> lossSteps;
  };
  std::vector<int> everyStep;
  for (int step = 1; step <= 70; ++step) everyStep.push_back(step);
  for (const Case& expected : {Case{Difficulty::EASY, 2, {1, 32, 63}}, Case{Difficulty::HARD, 8, everyStep},
                               Case{Difficulty::NORMAL, 5, everyStep}}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    AnimatedSprite& player = test.level().setUpPlayer(300.0f, 300.0f);
    player.getProperties().hitPoints = 1000;
    const int32_t ownAlpha = player.getAlpha();
    test.running().getRun().difficulty = expected.difficulty;
    VexmoorContactRules rules(test.game(), test.running(), test.factory());
    std::vector<int> lossSteps;
    int blinkSteps = 0;
    for (int step = 1; step <= 70; ++step) {
      const int before = player.getProperties().hitPoints;
      rules.applyContact(player);
      rules.afterStep();
      if (player.getProperties().hitPoints != before) {
        lossSteps.push_back(step);
        EXPECT_EQ(before - player.getProperties().hitPoints, expected.loss);
      }
      if (player.getAlpha() == VexmoorContactRules::BLINK_ALPHA) ++blinkSteps;
    }
    EXPECT_EQ(lossSteps, expected.lossSteps);
    const bool easy = expected.difficulty == Difficulty::EASY;
    // Hidden half of the time, in phases of four steps.
    EXPECT_EQ(blinkSteps > 20, easy) << blinkSteps;
    for (int step = 0; step < VexmoorContactRules::EASY_RECOVERY_STEPS; ++step) rules.afterStep();
    EXPECT_EQ(player.getAlpha(), ownAlpha);
    EXPECT_EQ(test.running().getRun().recoveryStepsLeft, 0);
  }
}

// The difficulty chosen when a level starts stays with it; the pause screen names it. The next
// level started takes the setting of that moment.
TEST(Difficulty, ARunningLevelKeepsTheDifficultyItStartedWithAndThePauseScreenShowsIt) {
  TestEnvironment env{TestEnvironment::shippedGame()};
  env.loadShippedGame();
  env.settings().values().difficulty = Difficulty::EASY;
  env.game().startGame(env.state().getCurrentLevelName());
  env.step();
  env.settings().values().difficulty = Difficulty::HARD;
  EXPECT_EQ(env.game().getLevel()->getRun().difficulty, Difficulty::EASY);
  env.state().setCurrentState(GS_PAUSED);
  env.step();
  EXPECT_EQ(env.textGenerator().getDifficultyText(), L"Difficulty: Easy");
  env.game().quitGame();
  env.step();
  EXPECT_EQ(env.textGenerator().getDifficultyText(), L"");
  env.game().startGame(env.state().getCurrentLevelName());
  env.step();
  EXPECT_EQ(env.game().getLevel()->getRun().difficulty, Difficulty::HARD);
}
}  // namespace
