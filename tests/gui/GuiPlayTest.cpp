#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "graphics/GameGraphics.h"
#include "gui/Button.h"
#include "gui/ButtonEventHandler.h"
#include "gui/GameGUI.h"
#include "app/CommandStep.h"
#include "game/controls/PlayCommands.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "platform/GameTimer.h"

namespace {

// Plays the shipped menus frame by frame through the real main loop, the mouse scripted frame by
// frame. Button commands go to the game's own handler and are logged with the state they left.
class MenuPlay : public testing::Test {
 protected:
  // What the mouse does in one frame; afterFrame runs at the end of that frame (when the render
  // lists are full), e.g. to put the game into a state no button reaches.
  struct Step {
    int32_t x = 0;
    int32_t y = 0;
    bool leftDown = false;
    std::function<void(Game&)> afterFrame;
  };
  // What one frame that ran its logic left: the state and the GUI render list's items.
  struct Frame {
    GameState state;
    std::vector<RenderItem> guiItems;
  };
  struct Command {
    std::wstring command;
    GameState stateAfter;
  };
  // Logs each command with the state it left: after the frame's command step, where the queued
  // ones run.
  class LoggingHandler : public ButtonEventHandler, public CommandStep {
   public:
    LoggingHandler(Game& game, VexmoorSession& session, PlayCommands& commands)
        : game(game), commands(commands), vexmoor(game, session, commands) {}
    void handleButtonEvents(const std::wstring& command) override {
      vexmoor.handleButtonEvents(command);
      log.push_back({command, game.getCurrentState()});
    }
    void runCommands() override {
      commands.runCommands();
      for (size_t i = logged; i < log.size(); ++i) log[i].stateAfter = game.getCurrentState();
      logged = log.size();
    }
    std::vector<Command> log;

   private:
    Game& game;
    PlayCommands& commands;
    VexmoorButtonEventHandler vexmoor;
    size_t logged = 0;
  };

  MenuPlay() {
    env.loadShippedGame();
    env.game().getGUI()->registerButtonEventHandler(&handler);
    env.game().setCommandStep(&handler);
    env.watchFrames([this](Game& game) {
      frames.push_back({game.getCurrentState(), TestEnvironment::itemsOf(*game.getGraphics()->getGUIRenderList())});
      if (afterFrame) afterFrame(game);
    });
  }

  // Runs one frame for each step while the game runs; the game shuts down after the last.
  void play() {
    for (const Step& step : steps) {
      env.input().hold(step.leftDown ? std::vector<int>{KeyCodes::LEFT_BUTTON} : std::vector<int>{});
      env.input().mouse = {step.x, step.y};
      afterFrame = step.afterFrame;
      if (!env.step()) break;
    }
    if (env.state().isAppActive()) env.game().shutdown();
  }
  // Pressing in one frame and releasing in the next, over the button.
  void click(GameState state, const std::wstring& command) {
    const MousePoint centre = env.buttonCentre(state, command);
    steps.push_back({centre.x, centre.y, true, nullptr});
    steps.push_back({centre.x, centre.y, false, nullptr});
  }
  // Puts the game into the state at the end of one frame; the next frame shows its screen.
  void enter(GameState state) {
    steps.push_back({0, 0, false, [state](Game& game) { game.getStateManager()->setCurrentState(state); }});
    steps.push_back({0, 0, false, nullptr});
  }
  std::vector<GameState> statesAfterEachFrame() const {
    std::vector<GameState> states;
    for (const auto& frame : frames) states.push_back(frame.state);
    return states;
  }
  const std::vector<Command>& commands() const { return handler.log; }

  TestEnvironment env{TestEnvironment::shippedGame()};
  LoggingHandler handler{env.game(), env.vexmoorSession(), env.commands()};
  std::vector<Step> steps;
  std::function<void(Game&)> afterFrame;  // the current step's
  std::vector<Frame> frames;
};

TEST_F(MenuPlay, TheMainMenuShowsWithItsImageButtonsAndTheCursorOnTop) {
  const Button& start = env.button(GS_MAIN_MENU, ButtonCommands::START);
  steps.push_back({5, 5, false, nullptr});
  steps.push_back({start.getX(), start.getY(), false, nullptr});
  play();

  ASSERT_EQ(frames.size(), 2u);
  const auto& idle = frames[0].guiItems;
  ASSERT_EQ(idle.size(), 10u);
  EXPECT_EQ(idle[0].textureId, 1u);  // the menu image
  EXPECT_EQ(idle[0].width, 1024);
  for (size_t i = 1; i < 9; ++i) EXPECT_EQ(idle[i].textureId, 2 * i);  // buttons, normal images
  EXPECT_EQ(idle[9].textureId, 0u);  // the crosshair, centred on the mouse
  EXPECT_EQ(idle[9].x, 5 - 16);
  EXPECT_EQ(idle[9].y, 5 - 16);
  // The mouse-over image shows in the frame the mouse enters the button.
  const auto& hover = frames[1].guiItems;
  EXPECT_EQ(hover[4].textureId, start.getMouseOverTextureId());
  EXPECT_EQ(hover[1].textureId, 2u);
  EXPECT_EQ(hover[9].x, start.getX() - 16);
  EXPECT_EQ(env.game().getStateManager()->getCurrentState(), GS_EXIT_GAME);
}

TEST_F(MenuPlay, ControlsAndAboutOpenAndBackReturns) {
  click(GS_MAIN_MENU, ButtonCommands::GO_TO_CONTROLS_MENU);
  click(GS_CONTROLS_MENU, ButtonCommands::GO_TO_MAIN_MENU);
  click(GS_MAIN_MENU, ButtonCommands::GO_TO_ABOUT_MENU);
  click(GS_ABOUT_MENU, ButtonCommands::GO_TO_MAIN_MENU);
  play();
  EXPECT_EQ(statesAfterEachFrame(),
            (std::vector<GameState>{GS_CONTROLS_MENU, GS_CONTROLS_MENU, GS_MAIN_MENU, GS_MAIN_MENU, GS_ABOUT_MENU,
                                    GS_ABOUT_MENU, GS_MAIN_MENU, GS_MAIN_MENU}));
  // The controls screen draws its backdrop, the key list, Back and the cursor.
  EXPECT_EQ(frames[0].guiItems.size(), 4u);
  EXPECT_EQ(frames[0].guiItems[1].x, 200);
}

TEST_F(MenuPlay, HoldingTheButtonDownFiresOnce) {
  click(GS_MAIN_MENU, ButtonCommands::GO_TO_ABOUT_MENU);
  steps.pop_back();
  steps.push_back(steps.back());  // still down over the same place, now on the about screen
  steps.push_back(steps.back());
  play();
  ASSERT_EQ(commands().size(), 1u);
  EXPECT_EQ(commands()[0].command, ButtonCommands::GO_TO_ABOUT_MENU);
}

TEST_F(MenuPlay, StartLoadsTheFirstLevelThenPauseResumesAndQuits) {
  click(GS_MAIN_MENU, ButtonCommands::START);
  enter(GS_PAUSED);
  click(GS_PAUSED, ButtonCommands::RESUME);
  enter(GS_PAUSED);
  click(GS_PAUSED, ButtonCommands::QUIT);
  play();

  ASSERT_EQ(commands().size(), 3u);
  EXPECT_EQ(commands()[0].command, ButtonCommands::START);
  EXPECT_EQ(commands()[0].stateAfter, GS_LOADING_LEVEL);
  EXPECT_EQ(commands()[1].stateAfter, GS_GAME_IN_PROGRESS);
  EXPECT_EQ(commands()[2].stateAfter, GS_MAIN_MENU);
  EXPECT_EQ(env.game().getStateManager()->getCurrentLevel(), 0u);
  EXPECT_EQ(statesAfterEachFrame(),
            (std::vector<GameState>{GS_GAME_IN_PROGRESS, GS_GAME_IN_PROGRESS, GS_GAME_IN_PROGRESS, GS_PAUSED,
                                    GS_GAME_IN_PROGRESS, GS_GAME_IN_PROGRESS, GS_GAME_IN_PROGRESS, GS_PAUSED,
                                    GS_MAIN_MENU, GS_MAIN_MENU}));
  // In play the display's backdrop, the guide's arrow (the first marker is in view under the fog)
  // and the cursor are drawn; paused, the pause panel, Resume, Quit, Options and the cursor.
  ASSERT_EQ(frames[1].guiItems.size(), 3u);
  EXPECT_EQ(frames[1].guiItems[0].textureId, RenderItem::SOLID);
  EXPECT_EQ(frames[3].guiItems.size(), 5u);
}

TEST_F(MenuPlay, ExitEndsTheLoopBeforeThatFramesLogicAndDrawing) {
  steps.push_back({0, 0, false, nullptr});
  click(GS_MAIN_MENU, ButtonCommands::EXIT);
  steps.push_back({0, 0, false, nullptr});
  play();
  EXPECT_EQ(env.game().getStateManager()->getCurrentState(), GS_EXIT_GAME);
  EXPECT_EQ(frames.size(), 1u);  // only the frame before the click
  EXPECT_EQ(env.game().getTimer()->getLoopCounter(), 1u);
}

}  // namespace
