#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <string>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "game/program/VexmoorProgram.h"
#include "gui/Button.h"
#include "gui/GameGUI.h"
#include "gui/ScreenGUI.h"
#include "platform/GameTimer.h"
#include "platform/SdlOS.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "support/WorkingDirectory.h"

namespace {

// Sends an event as SDL's own keyboard and mouse do: only when its type is not ignored.
void send(SDL_Event event) {
  if (SDL_GetEventState(event.type) == SDL_ENABLE) SDL_PushEvent(&event);
}

// A key pressed and released between two polls, as `xdotool key` makes it.
void tapKey(SDL_Scancode scancode) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    send(event);
  }
}

void tapLeftButton() {
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    send(event);
  }
}

// The whole program as the entry point makes it (its input service before its window), its
// settings, progress and debug output in a scratch home, run frame by frame at a target rate.
class RunningProgram : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    started = std::filesystem::file_time_type::clock::now();
    ASSERT_TRUE(program.start(false));
    game().getTimer()->setTargetFPS(GetParam());
    game().startLoop();
  }
  Game& game() { return program.game(); }
  GameState state() { return game().getStateManager()->getCurrentState(); }
  void frames(int count) {
    for (int frame = 0; frame < count; ++frame) game().runFrame();
  }
  // Frames until the state is that one, at most a second's worth.
  bool reach(GameState wanted) {
    for (int frame = 0; frame < GetParam() && state() != wanted; ++frame) game().runFrame();
    return state() == wanted;
  }

  std::filesystem::file_time_type started;
  ScratchFolder home;
  ScopedEnvironment config{"XDG_CONFIG_HOME", home.folder().string()};
  ScopedEnvironment data{"XDG_DATA_HOME", home.folder().string()};
  WorkingDirectory content{TestEnvironment::SHIPPED_CONTENT};
  VexmoorProgram program;
};

// Every tap counts once, in a frame that runs a level's logic step (in play) and in one that runs
// none (paused, in a menu).
TEST_P(RunningProgram, EveryTapBetweenTwoFramesCountsOnceWithOrWithoutALogicStep) {
  const Button* start = nullptr;
  for (const auto& button : game().getGUI()->getScreen(GS_MAIN_MENU)->getButtons()) {
    if (button->getCommand() == ButtonCommands::START) start = button.get();
  }
  ASSERT_NE(start, nullptr);
  frames(2);
  SDL_Window* window = static_cast<SdlOS*>(game().getOS())->getWindowHandle();
  SDL_WarpMouseInWindow(window, start->getX() + start->getWidth() / 2, start->getY() + start->getHeight() / 2);
  frames(1);
  tapLeftButton();
  frames(1);
  ASSERT_NE(state(), GS_MAIN_MENU) << "the click on Start was lost";
  ASSERT_TRUE(reach(GS_GAME_IN_PROGRESS)) << state();

  for (int tap = 1; tap <= 10; ++tap) {
    const GameState before = state();
    tapKey(SDL_SCANCODE_TAB);
    frames(1);
    EXPECT_EQ(state(), before == GS_PAUSED ? GS_GAME_IN_PROGRESS : GS_PAUSED) << "tap " << tap;
    frames(1);
  }
}

// The renderer's start-up goes into the player's data folder, never into the content folder the
// game plays from.
TEST_P(RunningProgram, WritesItsDebugOutputIntoTheDataFolderNotTheContent) {
  frames(1);
  EXPECT_FALSE(ScratchFolder::contentOf((home.folder() / "vexmoor" / "DebugOutput.txt").string()).empty());
  const std::filesystem::path inContent = TestEnvironment::SHIPPED_CONTENT / "DebugOutput.txt";
  std::error_code missing;
  const auto written = std::filesystem::last_write_time(inContent, missing);
  EXPECT_TRUE(missing || written < started);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, RunningProgram, testing::Values(30, 100));

}  // namespace
