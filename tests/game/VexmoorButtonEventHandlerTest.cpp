#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "game/save/ProgressFile.h"

namespace {
// No progress: no file behind it.
const ProgressFile progress;

TEST(VexmoorButtonEventHandler, MenuCommandsSetTheStateAndOtherTextsDoNothing) {
  struct Case {
    std::wstring command;
    GameState from, to;
  };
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
  Game game;
  VexmoorButtonEventHandler handler(game, progress);
  for (const Case& c : cases) {
    game.getStateManager()->setCurrentState(c.from);
    handler.handleButtonEvents(c.command);
    EXPECT_EQ(game.getStateManager()->getCurrentState(), c.to) << WideText::narrow(c.command);
  }
}

TEST(VexmoorButtonEventHandler, ExitStopsTheApplication) {
  TestEnvironment test;
  VexmoorButtonEventHandler handler(test.game(), progress);
  handler.handleButtonEvents(ButtonCommands::EXIT);
  EXPECT_FALSE(test.game().getStateManager()->isAppActive());
}

TEST(VexmoorButtonEventHandler, StartAfterPlayingALevelResumesThatLevelAndQuitReturnsToTheMenu) {
  // The shipped levels, which load without a diagnostic.
  TestEnvironment test{TestEnvironment::shippedGame()};
  test.loadShippedGame();
  Game& game = test.game();
  GameStateManager& states = *game.getStateManager();
  VexmoorButtonEventHandler handler(game, progress);

  handler.handleButtonEvents(ButtonCommands::START);
  EXPECT_EQ(states.getCurrentLevel(), 0u);
  EXPECT_EQ(states.getCurrentState(), GS_LOADING_LEVEL);

  states.loadLevel(game, 1);
  states.setCurrentState(GS_PAUSED);
  handler.handleButtonEvents(ButtonCommands::QUIT);
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);

  handler.handleButtonEvents(ButtonCommands::START);
  EXPECT_EQ(states.getCurrentLevel(), 1u);
  EXPECT_EQ(states.getCurrentState(), GS_LOADING_LEVEL);
}

}  // namespace
