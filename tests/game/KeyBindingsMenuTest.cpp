#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "game/screens/KeyBindingsMenu.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/ControlsKeyList.h"
#include "game/save/SettingsFile.h"
#include "platform/KeyCodes.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {
// The texts drawn at a place on the screen now: the first entry there with a text.
std::wstring textAt(Game& game, int32_t x, int32_t y) {
  GameText& text = *game.getText();
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    const TextEntry& entry = text.getTextEntry(i);
    if (entry.x == x && entry.y == y && entry.text && !entry.text->empty()) return *entry.text;
  }
  return {};
}

// The shipped game, its settings in the player's configuration folder as the entry point reads
// them, driven through the input seam.
class KeyBindingsScreen : public testing::Test {
 protected:
  KeyBindingsScreen() { startGame(); }

  void startGame() {
    env = std::make_unique<TestEnvironment>(TestEnvironment::shippedGame());
    env->loadShippedGame();
    env->settings().load(SettingsFile::defaultPath(), Settings{});
  }
  void frame(const std::vector<int>& held, MousePoint mouse = {1, 1}) { env->pollHolding(held, mouse); }
  void tap(const std::vector<int>& keys) {
    frame(keys);
    frame({});
  }
  void tap(int key) { tap(std::vector<int>{key}); }
  void click(MousePoint at) {
    frame({KeyCodes::LEFT_BUTTON}, at);
    frame({}, at);
  }
  // From the main menu to the key bindings: Options, then its "Key bindings" row.
  void openKeyBindings() {
    click(env->buttonCentre(GS_MAIN_MENU, ButtonCommands::GO_TO_OPTIONS_MENU));
    for (int32_t row = 0; row < OptionsMenu::KEY_BINDINGS; ++row) tap(KeyCodes::DOWN);
    tap(KeyCodes::ENTER);
    ASSERT_EQ(state(), GS_KEY_BINDINGS_MENU);
  }
  // Chooses the action's first place and gives it the key.
  void rebind(KeyBindings::Action action, int key) {
    for (int32_t row = 0; row < action; ++row) tap(KeyCodes::DOWN);
    tap(KeyCodes::ENTER);
    tap(key);
  }
  static int32_t rowY(int32_t row) { return KeyBindingsMenu::FIRST_ROW_Y + row * KeyBindingsMenu::ROW_HEIGHT; }
  std::wstring place(int32_t row, int32_t place) { return textAt(env->game(), KeyBindingsMenu::PLACE_X[place], rowY(row)); }
  std::wstring message() { return textAt(env->game(), KeyBindingsMenu::LABEL_X, KeyBindingsMenu::MESSAGE_Y); }
  KeyBindings saved() {
    SettingsFile file;
    file.load(SettingsFile::defaultPath(), Settings{});
    return file.values().keys;
  }
  GameState state() { return env->state().getCurrentState(); }

  ScratchFolder home;
  ScopedEnvironment configHome{"XDG_CONFIG_HOME", home.path("config")};
  std::unique_ptr<TestEnvironment> env;
};

// Move up rebound to the Up arrow on the screen, by injected key presses; after a restart with
// the same folders, Up walks and W does not.
TEST_F(KeyBindingsScreen, MoveUpReboundToTheUpArrowWalksAfterARestart) {
  openKeyBindings();
  EXPECT_EQ(place(KeyBindings::MOVE_UP, 0), L"W");
  EXPECT_EQ(place(KeyBindings::MOVE_UP, 1), L"(none)");
  tap(KeyCodes::ENTER);
  EXPECT_EQ(place(KeyBindings::MOVE_UP, 0), L"press a key");
  // The arrow is the new key, not a step to the next row.
  tap(KeyCodes::UP);
  EXPECT_EQ(place(KeyBindings::MOVE_UP, 0), L"Up");
  EXPECT_EQ(message(), L"Up now on Move up");
  EXPECT_EQ(saved().keysOf(KeyBindings::MOVE_UP), (KeyBindings::Keys{KeyCodes::UP, KeyBindings::NONE}));

  env.reset();
  TestEnvironment restarted{TestEnvironment::botPlay()};
  restarted.settings().load(SettingsFile::defaultPath(), Settings{});
  restarted.startControlledLevel();
  const SpriteProperties& at = restarted.sprites().getPlayer().getProperties();
  restarted.pollHolding({'W'}, {});
  EXPECT_FLOAT_EQ(at.velocityY, 0.0f);
  restarted.pollHolding({KeyCodes::UP}, {});
  EXPECT_FLOAT_EQ(at.velocityY, -200.0f);
}

// What a pressed key does to the chosen place, and what the screen says of it; only the changes
// reach the file.
TEST_F(KeyBindingsScreen, EachPressIsBoundSwappedOrRefusedWithAMessage) {
  openKeyBindings();
  struct Case {
    int32_t place;             // of Move up
    std::vector<int> pressed;  // in one poll
    const wchar_t* message;
    KeyBindings::Keys moveUp;  // afterwards
  };
  constexpr int NONE = KeyBindings::NONE;
  const Case cases[] = {
      {0, {'A'}, L"A now on Move up, W on Move left", {'A', NONE}},
      {1, {'R'}, L"R stays: it is the only key of Reload", {'A', NONE}},
      {0, {KeyCodes::F1 + 8}, L"F9 is reserved and cannot be bound", {'A', NONE}},
      {0, {KeyCodes::LEFT_CONTROL, 'I'}, L"Left Ctrl+I is reserved and cannot be bound", {'A', NONE}},
      {0, {KeyCodes::ALT, KeyCodes::LEFT_ALT, KeyCodes::ENTER}, L"Alt+Return is reserved and cannot be bound",
       {'A', NONE}},
      {0, {KeyCodes::GAMEPAD_X}, L"Move up takes a key, not a gamepad button", {'A', NONE}},
      {0, {KeyCodes::ESCAPE}, L"Cancelled: Move up is unchanged", {'A', NONE}},
      {0, {'W'}, L"W now on Move up, A on Move left", {'W', NONE}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::PrintToString(each.pressed));
    if (each.place == 1) tap(KeyCodes::RIGHT);
    tap(KeyCodes::ENTER);
    tap(each.pressed);
    if (each.place == 1) tap(KeyCodes::LEFT);
    EXPECT_EQ(message(), each.message);
    EXPECT_EQ(saved().keysOf(KeyBindings::MOVE_UP), each.moveUp);
    // Escape cancelled the wait only: the screen stays.
    EXPECT_EQ(state(), GS_KEY_BINDINGS_MENU);
  }
  // A key pressed on the screen outside a wait does not do what it is bound to elsewhere.
  const bool muted = env->settings().values().muted;
  tap('M');
  EXPECT_EQ(env->settings().values().muted, muted);
}

// The mouse chooses a place and waits for its key, Delete empties it, "Reset to defaults" puts
// every key back, the gamepad works the rows, and Escape returns to Options as it was left.
TEST_F(KeyBindingsScreen, TheMouseTheGamepadAndResetWorkTheScreen) {
  openKeyBindings();
  const MousePoint secondPause{KeyBindingsMenu::PLACE_X[1] + 10, rowY(KeyBindings::PAUSE) + 10};
  click(secondPause);
  tap(KeyCodes::PAUSE);
  EXPECT_EQ(place(KeyBindings::PAUSE, 1), L"Pause");
  tap(KeyCodes::DELETE_KEY);
  EXPECT_EQ(place(KeyBindings::PAUSE, 1), L"(none)");
  EXPECT_EQ(message(), L"Pause taken off Pause");
  click(secondPause);
  tap('P');
  // The gamepad: down to the reset row, A.
  for (int32_t row = KeyBindings::PAUSE; row < KeyBindingsMenu::RESET_ROW; ++row) tap(KeyCodes::GAMEPAD_DPAD_DOWN);
  tap(KeyCodes::GAMEPAD_A);
  EXPECT_EQ(message(), L"Every key is back to its default");
  EXPECT_TRUE(saved() == KeyBindings{});
  EXPECT_EQ(place(KeyBindings::PAUSE, 1), L"(none)");
  tap(KeyCodes::ESCAPE);
  EXPECT_EQ(state(), GS_OPTIONS_MENU);
  // Back on the Options screen's "Key bindings" row; its Escape then leaves for the main menu.
  EXPECT_EQ(textAt(env->game(), KeyBindingsMenu::LABEL_X, KeyBindingsMenu::MESSAGE_Y), L"");
  tap(KeyCodes::ESCAPE);
  frame({});
  EXPECT_EQ(state(), GS_MAIN_MENU);
}

// The Controls screen writes the bound keys beside the fixed ones, drawn on its panel, and shows
// a change the next time it is open.
TEST_F(KeyBindingsScreen, TheControlsScreenListsTheBoundKeys) {
  openKeyBindings();
  // A second key for Move up, and Pause swapped onto P.
  tap(KeyCodes::RIGHT);
  tap(KeyCodes::ENTER);
  tap(KeyCodes::UP);
  tap(KeyCodes::LEFT);
  for (int32_t row = 0; row < KeyBindings::PAUSE; ++row) tap(KeyCodes::DOWN);
  tap(KeyCodes::ENTER);
  tap('P');
  tap(KeyCodes::ESCAPE);
  tap(KeyCodes::ESCAPE);
  frame({});
  ASSERT_EQ(state(), GS_MAIN_MENU);
  const auto keysOn = [this](int32_t line) {
    return textAt(env->game(), ControlsKeyList::KEYS_X, ControlsKeyList::FIRST_LINE_Y + line * ControlsKeyList::LINE_HEIGHT);
  };
  EXPECT_EQ(keysOn(0), L"");
  click(env->buttonCentre(GS_MAIN_MENU, ButtonCommands::GO_TO_CONTROLS_MENU));
  ASSERT_EQ(state(), GS_CONTROLS_MENU);
  EXPECT_EQ(keysOn(0), L"W, Up / S");
  EXPECT_EQ(keysOn(1), L"A / D");
  EXPECT_EQ(keysOn(2), L"Left click");
  EXPECT_EQ(keysOn(5), L"Escape, P");
  EXPECT_EQ(keysOn(7), L"- / =");
  EXPECT_EQ(keysOn(14), L"righttrigger, rightshoulder");
  env->drawFrame();
  // The first line's keys in amber on the panel.
  const Pixels shown = env->screen();
  EXPECT_TRUE(shown.any(ControlsKeyList::KEYS_X, ControlsKeyList::FIRST_LINE_Y, 120, ControlsKeyList::LINE_HEIGHT,
                        0xFFE8C068u, 24));
  tap(KeyCodes::ESCAPE);
  EXPECT_EQ(keysOn(0), L"");
}
}  // namespace
