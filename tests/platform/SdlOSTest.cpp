/*
 * Tests SdlOS's message pump on a 320 x 240 game: one queued event is handled per
 * processOSMessages call, and SDL_QUIT moves the game to GS_EXIT_GAME. The queue is emptied before
 * each test, so only events the test pushes or causes are counted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameStateManager.h"
#include "platform/SdlOS.h"
#include "support/TestEnvironment.h"

namespace {

// Peeks without removing anything, and counts only SDL_USEREVENT entries.
int pendingUserEvents() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT); }

struct SdlOSTest : testing::Test {
  TestEnvironment env{320, 240};
  void SetUp() override {
    // Pumping first brings pending platform events into the queue, so that the flush also removes
    // them.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
};

TEST_F(SdlOSTest, OneEventIsHandledPerFrame) {
  for (int i = 0; i < 3; ++i) push(SDL_USEREVENT);
  env.game().getOS()->processOSMessages();
  // Three were pushed and one is handled per call: 2 remain, then 1.
  EXPECT_EQ(pendingUserEvents(), 2);
  env.game().getOS()->processOSMessages();
  EXPECT_EQ(pendingUserEvents(), 1);
}

TEST_F(SdlOSTest, ClosingTheWindowStopsTheGame) {
  push(SDL_QUIT);
  env.game().getOS()->processOSMessages();
  EXPECT_EQ(env.game().getStateManager()->getCurrentState(), GS_EXIT_GAME);
}

TEST_F(SdlOSTest, MouseAndKeyEventsNeverQueueAheadOfAClose) {
  // Real mouse motion, as the platform reports it, ahead of the close request.
  SDL_Window* window = dynamic_cast<SdlOS&>(*env.game().getOS()).getWindowHandle();
  // Each warp adds real motion events to the queue ahead of the close request, and the close must
  // still take effect in one call.
  for (int i = 0; i < 50; ++i) SDL_WarpMouseInWindow(window, i, i);
  push(SDL_QUIT);
  env.game().getOS()->processOSMessages();
  EXPECT_EQ(env.game().getStateManager()->getCurrentState(), GS_EXIT_GAME);
}

TEST_F(SdlOSTest, TheWindowHasTheConfiguredClientSize) {
  int width = 0;
  int height = 0;
  SDL_Window* window = dynamic_cast<SdlOS&>(*env.game().getOS()).getWindowHandle();
  ASSERT_NE(window, nullptr);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
}

}  // namespace
