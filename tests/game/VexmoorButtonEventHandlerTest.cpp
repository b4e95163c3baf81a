/*
 * Drives VexmoorButtonEventHandler with button command texts and checks the game states that
 * follow. Most commands are only queued on test.commands() and take effect when runCommands()
 * runs, so each check comes after that command step. EXIT is the exception and acts at once. Other
 * tests follow a START click through a real input poll, and a TRY_AGAIN click through whole
 * frames, to the level it loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "game/bots/BotFactory.h"
#include "game/rules/VexmoorContactRules.h"
#include "platform/GameInput.h"
#include "platform/KeyCodes.h"
#include "platform/KeyEventHandler.h"
#include "sprites/SpriteManager.h"

namespace {

// Only exact command texts act: a different case, a trailing space, an unknown word or an empty
// text leaves the state as it was.
TEST(VexmoorButtonEventHandler, MenuCommandsSetTheStateAndOtherTextsDoNothing) {
  struct Case {
    std::wstring command;
    GameState from, to;
  };
  // RESUME returns to play from both the pause screen and the game-over screen.
  const std::vector<Case> cases = {
      {ButtonCommands::GO_TO_MAIN_MENU, GS_ABOUT_MENU, GS_MAIN_MENU},
      {ButtonCommands::GO_TO_CONTROLS_MENU, GS_MAIN_MENU, GS_CONTROLS_MENU},
      {ButtonCommands::GO_TO_ABOUT_MENU, GS_MAIN_MENU, GS_ABOUT_MENU},
      {ButtonCommands::RESUME, GS_PAUSED, GS_GAME_IN_PROGRESS},
      {ButtonCommands::RESUME, GS_GAME_OVER, GS_GAME_IN_PROGRESS},
      {L"exit", GS_MAIN_MENU, GS_MAIN_MENU},
      {L"EXIT", GS_MAIN_MENU, GS_MAIN_MENU},
      {L"Exit ", GS_MAIN_MENU, GS_MAIN_MENU},
      {L"start", GS_MAIN_MENU, GS_MAIN_MENU},
      {L"", GS_PAUSED, GS_PAUSED},
  };
  TestEnvironment test;
  Game& game = test.game();
  VexmoorButtonEventHandler handler(game, test.vexmoorSession(), test.commands());
  for (const Case& c : cases) {
    game.getStateManager()->setCurrentState(c.from);
    handler.handleButtonEvents(c.command);
    // The handler only queued the change; the state moves once the queued commands run.
    test.commands().runCommands();
    // Wide command texts are narrowed so a failure names the command.
    EXPECT_EQ(game.getStateManager()->getCurrentState(), c.to) << WideText::narrow(c.command);
  }
}

TEST(VexmoorButtonEventHandler, ExitStopsTheApplication) {
  TestEnvironment test;
  VexmoorButtonEventHandler handler(test.game(), test.vexmoorSession(), test.commands());
  handler.handleButtonEvents(ButtonCommands::EXIT);
  // Checked without runCommands: EXIT stops the application at once instead of waiting for the
  // command step.
  EXPECT_FALSE(test.game().getStateManager()->isAppActive());
}

TEST(VexmoorButtonEventHandler, StartAfterPlayingALevelResumesThatLevelAndQuitReturnsToTheMenu) {
  // The shipped levels, which load without a diagnostic.
  TestEnvironment test{TestEnvironment::shippedGame()};
  test.loadShippedGame();
  Game& game = test.game();
  GameStateManager& states = *game.getStateManager();
  VexmoorButtonEventHandler handler(game, test.vexmoorSession(), test.commands());

  // Each command waits for the command step: the screen that was clicked stays until then.
  handler.handleButtonEvents(ButtonCommands::START);
  // Until the command step, the clicked menu stays on screen and no level exists.
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);
  EXPECT_EQ(game.getLevel(), nullptr);
  test.commands().runCommands();
  // The first START begins at level 0.
  EXPECT_EQ(states.getCurrentLevel(), 0u);
  EXPECT_EQ(states.getCurrentState(), GS_LOADING_LEVEL);

  // Loads level 1 directly, making it the current level before quitting.
  states.loadLevel(game, 1);
  states.setCurrentState(GS_PAUSED);
  handler.handleButtonEvents(ButtonCommands::QUIT);
  EXPECT_EQ(states.getCurrentState(), GS_PAUSED);
  test.commands().runCommands();
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);

  handler.handleButtonEvents(ButtonCommands::START);
  test.commands().runCommands();
  // START after QUIT resumes the level that was current, not level 0.
  EXPECT_EQ(states.getCurrentLevel(), 1u);
  EXPECT_EQ(states.getCurrentState(), GS_LOADING_LEVEL);
}

TEST(VexmoorButtonEventHandler, AClickOnStartLoadsTheLevelAfterThePollInTheFramesCommandStep) {
  TestEnvironment test{TestEnvironment::shippedGame()};
  test.loadShippedGame();
  Game& game = test.game();
  test.step();
  // Watches the poll from inside: a key handler runs in it, as the game's own does.
  struct Spy : KeyEventHandler {
    explicit Spy(Game& game) : game(game) {}
    void handleKeyEvents() override { levelDuringPoll = game.getLevel() != nullptr; }
    Game& game;
    bool levelDuringPoll = true;
  } spy(game);
  game.getInput()->registerKeyHandler(&spy);
  test.input().mouse = test.buttonCentre(GS_MAIN_MENU, ButtonCommands::START);
  test.input().hold({KeyCodes::LEFT_BUTTON});
  game.getInput()->processInput();
  // The poll is over and the click taken: nothing is loaded yet.
  EXPECT_FALSE(spy.levelDuringPoll);
  EXPECT_EQ(game.getCurrentState(), GS_MAIN_MENU);
  EXPECT_EQ(game.getLevel(), nullptr);
  // The level is built only in the command step, after the poll has finished.
  test.commands().runCommands();
  EXPECT_EQ(game.getCurrentState(), GS_LOADING_LEVEL);
  EXPECT_NE(game.getLevel(), nullptr);

  // A whole frame: the click is read in the poll, the level is built before that frame's logic.
  game.quitGame();
  // A frame with the button up makes the next hold a new click.
  test.input().hold({});
  test.step();
  test.input().hold({KeyCodes::LEFT_BUTTON});
  test.step();
  EXPECT_FALSE(spy.levelDuringPoll);
  // In a single frame, the click is read, the level is built and the frame's logic moves it from
  // loading into play.
  EXPECT_EQ(game.getCurrentState(), GS_GAME_IN_PROGRESS);
  EXPECT_NE(game.getLevel(), nullptr);
}

TEST(VexmoorButtonEventHandler, TryAgainOnTheGameOverScreenStartsTheLostLevelAsItBegan) {
  TestEnvironment test{TestEnvironment::shippedGame()};
  test.loadShippedGame();
  // The run records HARD when level 1 starts.
  test.settings().values().difficulty = Settings::Difficulty::HARD;
  Game& game = test.game();
  GameStateManager& states = *game.getStateManager();
  // Runs count frames with the given keys held and the mouse at the given point.
  auto frames = [&](const std::vector<int>& held, MousePoint mouse, int count) {
    test.input().hold(held);
    test.input().mouse = mouse;
    test.step(count);
  };
  game.startGame(1u);
  // Two frames take the level from loading into play.
  frames({}, {}, 2);
  ASSERT_EQ(states.getCurrentState(), GS_GAME_IN_PROGRESS);
  // A copy, so later changes to the player do not alter this snapshot.
  const SpriteProperties begun = states.getSpriteManager()->getPlayer().getProperties();
  const size_t helpersBegun = test.factory().helperPoolSize();

  // A helper summoned, rounds spent and the hit points gone; the difficulty changed meanwhile.
  frames({KeyCodes::SPACE}, {}, 1);
  frames({}, {}, 1);
  ASSERT_EQ(test.factory().helperPoolSize(), helpersBegun - 1);
  SpriteProperties& player = states.getSpriteManager()->getPlayer().getProperties();
  player.ammoInClip -= 7;
  player.ammoReserve += 30;
  player.hitPoints = 0;
  states.setCurrentState(GS_GAME_OVER);
  test.settings().values().difficulty = Settings::Difficulty::EASY;

  const MousePoint tryAgain = test.buttonCentre(GS_GAME_OVER, ButtonCommands::TRY_AGAIN);
  // Press the button on Try Again for one frame, then release it for two so the level restarts and
  // reaches play.
  frames({KeyCodes::LEFT_BUTTON}, tryAgain, 1);
  frames({}, tryAgain, 2);
  EXPECT_EQ(states.getCurrentState(), GS_GAME_IN_PROGRESS);
  EXPECT_EQ(states.getCurrentLevel(), 1u);
  const SpriteProperties& again = states.getSpriteManager()->getPlayer().getProperties();
  EXPECT_EQ(again.hitPoints, begun.hitPoints);
  EXPECT_EQ(again.ammoInClip, begun.ammoInClip);
  EXPECT_EQ(again.ammoReserve, begun.ammoReserve);
  EXPECT_FLOAT_EQ(again.x, begun.x);
  // The summoned helper is back in the pool, as it was when the level began.
  EXPECT_EQ(test.factory().helperPoolSize(), helpersBegun);
  // A restarted level keeps the difficulty its run began with, even though the settings now say
  // EASY.
  EXPECT_EQ(game.getLevel()->getRun().difficulty, Settings::Difficulty::HARD);
  // The next level loaded plays at the settings' difficulty again.
  game.startGame(2u);
  EXPECT_EQ(game.getLevel()->getRun().difficulty, Settings::Difficulty::EASY);
}

}  // namespace
