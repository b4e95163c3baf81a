#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "game/save/SettingsFile.h"
#include "platform/KeyCodes.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"

namespace {
// A game started over a settings file binds the keys it names: here Move up to the Up arrow and
// Pause to P, on a controlled level (the player at rest until a key is held).
TEST(KeyBindings, AGameStartedOverASettingsFilePlaysWithItsKeys) {
  ScratchFolder player;
  const std::string path = player.path("config/vexmoor/settings.txt");
  {
    SettingsFile chosen;
    chosen.load(path, Settings{});
    chosen.values().keys.setKeys(KeyBindings::MOVE_UP, {KeyCodes::UP, KeyBindings::NONE});
    chosen.values().keys.setKeys(KeyBindings::PAUSE, {'P', KeyBindings::NONE});
    ASSERT_TRUE(chosen.save());
  }
  TestEnvironment test{TestEnvironment::botPlay()};
  test.settings().load(path, Settings{});
  test.startControlledLevel();
  SpriteProperties& at = test.sprites().getPlayer().getProperties();
  test.pollHolding({'W'}, {});
  EXPECT_FLOAT_EQ(at.velocityY, 0.0f);
  test.pollHolding({KeyCodes::UP}, {});
  EXPECT_FLOAT_EQ(at.velocityY, -200.0f);
  test.pollHolding({KeyCodes::TAB}, {});
  EXPECT_EQ(test.state().getCurrentState(), GS_GAME_IN_PROGRESS);
  test.pollHolding({'P'}, {});
  EXPECT_EQ(test.state().getCurrentState(), GS_PAUSED);
  // Escape pauses and resumes whatever is bound.
  test.pollHolding({KeyCodes::ESCAPE}, {});
  EXPECT_EQ(test.state().getCurrentState(), GS_GAME_IN_PROGRESS);
}

// Only keys of the game's key space that are not reserved can be bound, keys to keyboard actions
// and buttons to gamepad actions.
TEST(KeyBindings, OnlyFreeKeysOfTheRightDeviceCanBeBound) {
  EXPECT_TRUE(KeyBindings::isBindable(KeyBindings::MOVE_UP, KeyCodes::UP));
  EXPECT_TRUE(KeyBindings::isBindable(KeyBindings::SHOOT, KeyCodes::RIGHT_CONTROL));
  EXPECT_TRUE(KeyBindings::isBindable(KeyBindings::PAD_RELOAD, KeyCodes::GAMEPAD_Y));
  for (const int reserved : {KeyCodes::ESCAPE, KeyCodes::F11, KeyCodes::F12, KeyCodes::HOME, KeyCodes::END,
                             KeyCodes::LEFT_CONTROL, KeyCodes::F1 + 4, KeyCodes::F1 + 8}) {
    EXPECT_FALSE(KeyBindings::isBindable(KeyBindings::MOVE_UP, reserved)) << reserved;
  }
  EXPECT_FALSE(KeyBindings::isBindable(KeyBindings::MOVE_UP, KeyCodes::GAMEPAD_A));
  EXPECT_FALSE(KeyBindings::isBindable(KeyBindings::PAD_RELOAD, 'W'));
  EXPECT_FALSE(KeyBindings::isBindable(KeyBindings::PAD_PAUSE, KeyCodes::GAMEPAD_DPAD_UP));
  EXPECT_FALSE(KeyBindings::isBindable(KeyBindings::MOVE_UP, KeyCodes::LEFT_BUTTON));
}
}  // namespace
