/*
 * Tests the game's input service through TestEnvironment. Each test sets its scripted keys or
 * mouse, polls, and checks what the service reports. A RecordingHandler registered in SetUp logs
 * what the key handler saw each frame, which shows first presses, holds and the one-frame delay of
 * clicks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameStateManager.h"
#include "platform/GameInput.h"
#include "platform/KeyEventHandler.h"
#include "support/TestEnvironment.h"

namespace {

// Records, each frame, what the key handler saw.
struct RecordingHandler : KeyEventHandler {
  // Called by the input service during each poll, and records one entry per frame.
  void handleKeyEvents() override {
    firstPresses.push_back(input->isKeyDownForFirstTime('W'));
    held.push_back(input->isKeyDown('W'));
    clicksSeen.push_back(input->wasMouseClicked());
  }
  const GameInput* input = nullptr;  // the service that calls it
  std::vector<bool> firstPresses, held, clicksSeen;
};

struct SdlInputTest : testing::Test {
  RecordingHandler handler;  // outlives the game that refers to it
  TestEnvironment env{320, 240};
  void SetUp() override {
    // The handler gets its service pointer before it is registered, so its first call can already
    // read input.
    handler.input = env.game().getInput();
    env.game().getInput()->registerKeyHandler(&handler);
  }
  void poll() { env.pollInput(); }
};

TEST_F(SdlInputTest, AHeldKeyIsAFirstPressInItsFirstPollOnly) {
  const std::vector<bool> down = {true, true, true, false, true};
  for (bool d : down) {
    // Held for three polls, released for one, then pressed again, which must count as a new first
    // press.
    env.input().keys['W'] = d;
    poll();
  }
  EXPECT_EQ(handler.firstPresses, (std::vector<bool>{true, false, false, false, true}));
  EXPECT_EQ(handler.held, down);
}

TEST_F(SdlInputTest, KeysAreRecordedInEveryState) {
  env.game().getStateManager()->setCurrentState(GS_ABOUT_MENU);
  env.input().keys['W'] = true;
  poll();
  EXPECT_TRUE(env.game().getInput()->isKeyDown('W'));
  EXPECT_FALSE(env.game().getInput()->isKeyDown('X'));
  // Codes outside the key table, -1 and 256, read as not held.
  EXPECT_FALSE(env.game().getInput()->isKeyDown(-1));
  EXPECT_FALSE(env.game().getInput()->isKeyDown(256));
}

TEST_F(SdlInputTest, TheMouseIsClampedToTheScreen) {
  struct Case {
    MousePoint raw, clamped;
  };
  const std::vector<Case> cases = {
      {{-5, -7}, {0, 0}}, {{400, 300}, {319, 239}}, {{320, 240}, {319, 239}}, {{319, 0}, {319, 0}}, {{17, 33}, {17, 33}}};
  for (const Case& c : cases) {
    env.input().mouse = c.raw;
    poll();
    EXPECT_EQ(env.game().getInput()->getMousePoint().x, c.clamped.x);
    EXPECT_EQ(env.game().getInput()->getMousePoint().y, c.clamped.y);
  }
}

TEST_F(SdlInputTest, AClickReachesTheKeyHandlerInTheFollowingFrameOnce) {
  const std::vector<bool> button = {true, true, false, false};
  for (bool b : button) {
    // The left button is held for two polls and then released for two.
    env.input().keys[KeyCodes::LEFT_BUTTON] = b;
    poll();
  }
  // The press is handed to the GUI in frame 1; the handler sees it in frame 2; holding does not click again.
  EXPECT_EQ(handler.clicksSeen, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
