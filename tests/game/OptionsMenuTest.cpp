#include <gtest/gtest.h>

#include <vector>

#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "data/ButtonCommands.h"
#include "game/hud/Palette.h"
#include "game/screens/OptionsMenu.h"
#include "game/save/SettingsFile.h"
#include "platform/KeyCodes.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {
// The shipped GUI, its settings file in the test's scratch folder.
class OptionsScreen : public testing::Test {
 protected:
  OptionsScreen() {
    env.loadShippedGame();
    env.settings().load(settingsPath(), Settings{});
  }
  std::string settingsPath() const { return (env.scratch().folder() / "config/settings.txt").string(); }
  // One poll with exactly these keys held and the mouse there.
  void frame(const std::vector<int>& held, MousePoint mouse = {1, 1}) { env.pollHolding(held, mouse); }
  void tap(int key) {
    frame({key});
    frame({});
  }
  void click(MousePoint at) {
    frame({KeyCodes::LEFT_BUTTON}, at);
    frame({}, at);
  }
  // What the Options screen's rows show now, top to bottom.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> shown;
    GameText& text = *env.game().getText();
    for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
      const TextEntry& entry = text.getTextEntry(i);
      if (entry.x == OptionsMenu::ROW_X && entry.text && !entry.text->empty()) shown.push_back(*entry.text);
    }
    return shown;
  }
  // The row drawn in amber.
  std::wstring chosenRow() {
    GameText& text = *env.game().getText();
    for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
      const TextEntry& entry = text.getTextEntry(i);
      if (entry.x == OptionsMenu::ROW_X && entry.colour == Palette::MENU_CHOSEN && entry.text) return *entry.text;
    }
    return {};
  }
  Settings reread() {
    SettingsFile file;
    file.load(settingsPath(), Settings{});
    return file.values();
  }
  GameState state() { return env.state().getCurrentState(); }

  TestEnvironment env{TestEnvironment::shippedGame()};
};

TEST_F(OptionsScreen, TheMainMenuOpensItAndTheKeysChangeApplyAndSaveEachSetting) {
  click(env.buttonCentre(GS_MAIN_MENU, ButtonCommands::GO_TO_OPTIONS_MENU));
  ASSERT_EQ(state(), GS_OPTIONS_MENU);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"Music volume: 8/8", L"Effects volume: 8/8", L"Mute: Off",
                                               L"Full screen: Off", L"Difficulty: Normal", L"Reduce flashes: Off",
                                               L"Aiming line: On", L"Key bindings", L"Back"}));
  tap(KeyCodes::LEFT);  // music 7
  tap(KeyCodes::DOWN);
  tap(KeyCodes::LEFT);  // effects 7
  tap(KeyCodes::LEFT);  // effects 6
  tap(KeyCodes::DOWN);
  tap(KeyCodes::ENTER);  // muted
  for (int i = 0; i < 2; ++i) tap(KeyCodes::DOWN);
  tap(KeyCodes::LEFT);  // Easy
  tap(KeyCodes::DOWN);
  tap(KeyCodes::SPACE);  // reduce flashes
  tap(KeyCodes::DOWN);
  tap(KeyCodes::RIGHT);  // no aiming line
  EXPECT_EQ(env.game().getAudio()->getMusicVolume(), 7);
  EXPECT_EQ(env.game().getAudio()->getEffectsVolume(), 6);
  EXPECT_TRUE(env.game().getAudio()->isMuted());
  const Settings saved = reread();
  EXPECT_EQ(saved.musicVolume, 7);
  EXPECT_EQ(saved.effectsVolume, 6);
  EXPECT_TRUE(saved.muted);
  EXPECT_EQ(saved.difficulty, Settings::Difficulty::EASY);
  EXPECT_TRUE(saved.reduceFlashes);
  EXPECT_FALSE(saved.aimingLine);
  EXPECT_EQ(rows()[4], L"Difficulty: Easy");

  // Back on the last row, after the frame of the press.
  tap(KeyCodes::DOWN);
  tap(KeyCodes::DOWN);
  frame({KeyCodes::ENTER});
  frame({});
  EXPECT_EQ(state(), GS_MAIN_MENU);
  EXPECT_TRUE(rows().empty());
}

// The mouse chooses the row it moves over and a click steps it; the volumes wrap round.
TEST_F(OptionsScreen, TheMouseChoosesAndStepsARow) {
  click(env.buttonCentre(GS_MAIN_MENU, ButtonCommands::GO_TO_OPTIONS_MENU));
  const MousePoint difficulty{OptionsMenu::ROW_X + 10, OptionsMenu::FIRST_ROW_Y + 4 * OptionsMenu::ROW_HEIGHT + 10};
  EXPECT_EQ(chosenRow(), L"Music volume: 8/8");
  click(difficulty);
  EXPECT_EQ(reread().difficulty, Settings::Difficulty::HARD);
  EXPECT_EQ(chosenRow(), L"Difficulty: Hard");
  const MousePoint music{OptionsMenu::ROW_X + 10, OptionsMenu::FIRST_ROW_Y + 10};
  frame({}, music);
  EXPECT_EQ(chosenRow(), L"Music volume: 8/8");
  click(music);
  EXPECT_EQ(reread().musicVolume, 0);
  click(music);
  EXPECT_EQ(reread().musicVolume, 1);
}

// Opened from the pause screen, Escape goes back there, and play does not resume with it; the
// gamepad's D-pad and A work the rows.
TEST_F(OptionsScreen, ThePauseScreenOpensItEscapeReturnsThereAndTheGamepadWorksIt) {
  env.game().startGame(env.state().getCurrentLevelName());
  env.step();
  env.state().setCurrentState(GS_PAUSED);
  click(env.buttonCentre(GS_PAUSED, ButtonCommands::GO_TO_OPTIONS_MENU));
  ASSERT_EQ(state(), GS_OPTIONS_MENU);
  tap(KeyCodes::GAMEPAD_DPAD_DOWN);
  tap(KeyCodes::GAMEPAD_DPAD_DOWN);
  tap(KeyCodes::GAMEPAD_A);
  EXPECT_TRUE(reread().muted);
  frame({KeyCodes::ESCAPE});
  frame({});
  frame({});
  EXPECT_EQ(state(), GS_PAUSED);
}
}  // namespace
