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

// Binding a key into a place, or clearing a place, from the defaults: a free key is bound, a key
// of another action changes places with the key it replaces, and what would leave an action
// bound by default without a key, a reserved key and a key of the other device are refused.
TEST(KeyBindings, ChangesSwapOrRefuseAndResetRestoresEveryKey) {
  using Change = KeyBindings::Change;
  constexpr int NONE = KeyBindings::NONE;
  constexpr bool CLEAR = true;
  struct Case {
    const char* what;
    bool clear;
    KeyBindings::Action action;
    int32_t place;
    int key;
    Change::Outcome outcome;
    KeyBindings::Keys actionKeys;  // afterwards
    KeyBindings::Action other;
    KeyBindings::Keys otherKeys;
  };
  const Case cases[] = {
      {"a free key", false, KeyBindings::MOVE_UP, 1, KeyCodes::UP, Change::BOUND, {'W', KeyCodes::UP},
       KeyBindings::ACTION_COUNT, {}},
      {"a free key over the only key", false, KeyBindings::MOVE_UP, 0, KeyCodes::UP, Change::BOUND,
       {KeyCodes::UP, NONE}, KeyBindings::ACTION_COUNT, {}},
      {"into an empty place: shown first", false, KeyBindings::SHOOT, 1, KeyCodes::RIGHT_CONTROL, Change::BOUND,
       {KeyCodes::RIGHT_CONTROL, NONE}, KeyBindings::ACTION_COUNT, {}},
      {"another action's key swaps", false, KeyBindings::MOVE_UP, 0, 'A', Change::SWAPPED, {'A', NONE},
       KeyBindings::MOVE_LEFT, {'W', NONE}},
      {"a second key moves", false, KeyBindings::PAD_RELOAD, 1, KeyCodes::GAMEPAD_RIGHT_SHOULDER, Change::MOVED,
       {KeyCodes::GAMEPAD_X, KeyCodes::GAMEPAD_RIGHT_SHOULDER}, KeyBindings::PAD_SHOOT,
       {KeyCodes::GAMEPAD_RIGHT_TRIGGER, NONE}},
      {"an only key into an empty place", false, KeyBindings::SHOOT, 0, 'R', Change::LAST_KEY, {NONE, NONE},
       KeyBindings::RELOAD, {'R', NONE}},
      {"the action's own key", false, KeyBindings::MOVE_UP, 1, 'W', Change::UNCHANGED, {'W', NONE},
       KeyBindings::ACTION_COUNT, {}},
      {"a reserved key", false, KeyBindings::MOVE_UP, 0, KeyCodes::F12, Change::RESERVED, {'W', NONE},
       KeyBindings::ACTION_COUNT, {}},
      {"Escape", false, KeyBindings::PAUSE, 1, KeyCodes::ESCAPE, Change::RESERVED, {KeyCodes::TAB, NONE},
       KeyBindings::ACTION_COUNT, {}},
      {"the D-pad", false, KeyBindings::PAD_PAUSE, 1, KeyCodes::GAMEPAD_DPAD_UP, Change::RESERVED,
       {KeyCodes::GAMEPAD_START, NONE}, KeyBindings::ACTION_COUNT, {}},
      {"a button for a key action", false, KeyBindings::RELOAD, 1, KeyCodes::GAMEPAD_Y, Change::WRONG_DEVICE,
       {'R', NONE}, KeyBindings::ACTION_COUNT, {}},
      {"a key for a button action", false, KeyBindings::PAD_RELOAD, 0, 'Y', Change::WRONG_DEVICE,
       {KeyCodes::GAMEPAD_X, NONE}, KeyBindings::ACTION_COUNT, {}},
      {"a mouse button", false, KeyBindings::SHOOT, 0, KeyCodes::RIGHT_BUTTON, Change::WRONG_DEVICE, {NONE, NONE},
       KeyBindings::ACTION_COUNT, {}},
      {"clearing a first key", CLEAR, KeyBindings::PAD_SHOOT, 0, NONE, Change::CLEARED,
       {KeyCodes::GAMEPAD_RIGHT_SHOULDER, NONE}, KeyBindings::ACTION_COUNT, {}},
      {"clearing an only key", CLEAR, KeyBindings::MOVE_UP, 0, NONE, Change::LAST_KEY, {'W', NONE},
       KeyBindings::MOVE_UP, {'W', NONE}},
      {"clearing an empty place", CLEAR, KeyBindings::SHOOT, 1, NONE, Change::UNCHANGED, {NONE, NONE},
       KeyBindings::ACTION_COUNT, {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    KeyBindings keys;
    const Change change = each.clear ? keys.clear(each.action, each.place) : keys.bind(each.action, each.place, each.key);
    EXPECT_EQ(change.outcome, each.outcome);
    EXPECT_EQ(keys.keysOf(each.action), each.actionKeys);
    if (each.other != KeyBindings::ACTION_COUNT) {
      EXPECT_EQ(change.other, each.other);
      EXPECT_EQ(keys.keysOf(each.other), each.otherKeys);
    }
    // The key the other action got in exchange is named.
    if (change.outcome == Change::SWAPPED) {
      EXPECT_EQ(change.given, each.otherKeys[0]);
    }
    // Nothing else moved.
    KeyBindings expected;
    expected.setKeys(each.action, each.actionKeys);
    if (each.other != KeyBindings::ACTION_COUNT) expected.setKeys(each.other, each.otherKeys);
    EXPECT_TRUE(keys == expected);
    keys.resetToDefaults();
    EXPECT_TRUE(keys == KeyBindings{});
  }
}
}  // namespace
