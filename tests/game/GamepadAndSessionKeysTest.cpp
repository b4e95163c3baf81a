/*
 * Tests gamepad input, session keys and held level jumps through four fixtures, each on its own
 * TestEnvironment. Each frame call is one poll with a set of held keys, stick axes and a mouse
 * point. An action fires when its key first appears held, so tests put an empty frame between
 * presses of the same key. GamepadPlay drives a running 640 x 480 level, and GamepadMenus the
 * shipped main menu. SoundKeys uses the real audio on the dummy device, and HeldLevelJump also
 * runs the game logic after each poll.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "data/ButtonCommands.h"
#include "game/bots/BotFactory.h"
#include "game/bots/Projectile.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "graphics/GameGraphics.h"
#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "gui/Button.h"
#include "gui/GameGUI.h"
#include "gui/ScreenGUI.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/SdlOS.h"
#include "sprites/SpriteManager.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"

namespace {

// A running level: the player (32 x 32) at (1000, 1000) on open floor, a 640 x 480 screen with the
// viewport centred on the player, whose centre is then at (320, 240) on screen.
class GamepadPlay : public testing::Test {
 protected:
  // The view's origin when centred on the player, so a screen point plus these gives the world
  // point.
  static constexpr int32_t CENTRED_X = TestEnvironment::CENTRED_VIEW_X;
  static constexpr int32_t CENTRED_Y = TestEnvironment::CENTRED_VIEW_Y;
  // Passed in every frame by default so the mouse never seems to move; any other point counts as
  // moving it.
  static constexpr MousePoint MOUSE{50, 60};

  GamepadPlay() {
    test.startControlledLevel();
    // One empty frame first, so each test starts with nothing held.
    frame({});
  }

  Game& game() { return test.game(); }
  GameStateManager& state() { return test.state(); }
  Viewport& viewport() { return test.viewport(); }
  SpriteProperties& playerAt() { return test.sprites().getPlayer().getProperties(); }
  MousePoint crosshair() { return game().getInput()->getMousePoint(); }
  void frame(const std::vector<int>& held, GamepadSticks sticks = {}, MousePoint mouse = MOUSE) {
    test.pollHolding(held, mouse, sticks);
  }
  std::vector<Projectile*> shots() { return test.shots(); }

  TestEnvironment test{TestEnvironment::botPlay()};
};

TEST_F(GamepadPlay, TheLeftStickWalksAsTheKeysDo) {
  struct Case {
    GamepadSticks sticks;
    std::vector<int> keys;
  };
  // Half and full deflection give the same walk as the keys, and so does a diagonal of 0.7 each.
  const std::vector<Case> cases = {{{1.0f, 0.0f}, {'D'}},       {{-0.5f, 0.0f}, {'A'}},
                                   {{0.0f, -1.0f}, {'W'}},      {{0.7f, 0.7f}, {'D', 'S'}},
                                   {{0.0f, 0.0f}, {}}};
  for (const Case& c : cases) {
    frame(c.keys);
    const float keysX = playerAt().velocityX;
    const float keysY = playerAt().velocityY;
    frame({}, c.sticks);
    EXPECT_FLOAT_EQ(playerAt().velocityX, keysX) << c.sticks.leftX;
    EXPECT_FLOAT_EQ(playerAt().velocityY, keysY) << c.sticks.leftY;
  }
  frame({}, {1.0f, 0.0f});
  EXPECT_FLOAT_EQ(playerAt().velocityX, VexmoorKeyEventHandler::WALK_SPEED);
  // Keys win over the stick.
  frame({'A'}, {1.0f, 0.0f});
  EXPECT_FLOAT_EQ(playerAt().velocityX, -VexmoorKeyEventHandler::WALK_SPEED);
}

TEST_F(GamepadPlay, TheRightStickPutsTheCrosshairAroundThePlayerUntilTheMouseMoves) {
  // The crosshair goes 150 pixels from the player's screen centre (320, 240) in the stick's
  // direction. The distance is the same at -0.6 and at -1.0: up gives y 240 - 150 = 90, left gives
  // x 320 - 150 = 170.
  frame({}, {0.0f, 0.0f, 0.0f, -0.6f});
  EXPECT_EQ(crosshair().x, 320);
  EXPECT_EQ(crosshair().y, 90);
  // Released, the stick leaves the aim where it was.
  frame({});
  EXPECT_EQ(crosshair().x, 320);
  EXPECT_EQ(crosshair().y, 90);
  frame({}, {0.0f, 0.0f, -1.0f, 0.0f});
  EXPECT_EQ(crosshair().x, 170);
  EXPECT_EQ(crosshair().y, 240);
  // The crosshair stays on the player as the view moves.
  viewport().setViewportX(CENTRED_X - 10);
  frame({});
  EXPECT_EQ(crosshair().x, 180);
  // A new mouse point takes the aim back from the stick.
  frame({}, {}, {400, 300});
  EXPECT_EQ(crosshair().x, 400);
  EXPECT_EQ(crosshair().y, 300);
}

TEST_F(GamepadPlay, TheTriggerOrShoulderShootsOncePerPressWhereAClickAtTheCrosshairWould) {
  playerAt().ammoReserve = 10;
  playerAt().ammoInClip = 5;
  frame({}, {0.0f, 0.0f, 0.0f, -1.0f});
  // Ten frames of one held trigger make one shot. After a release, the shoulder makes the second,
  // so the clip goes from 5 to 3.
  for (int held = 0; held < 10; ++held) frame({KeyCodes::GAMEPAD_RIGHT_TRIGGER});
  ASSERT_EQ(shots().size(), 1u);
  frame({});
  frame({KeyCodes::GAMEPAD_RIGHT_SHOULDER});
  ASSERT_EQ(shots().size(), 2u);
  EXPECT_EQ(playerAt().ammoInClip, 3);
  // The same shot by the mouse: a click at the crosshair's point.
  const MousePoint aim = crosshair();
  frame({KeyCodes::LEFT_BUTTON}, {}, aim);
  frame({}, {}, aim);
  ASSERT_EQ(shots().size(), 3u);
  for (const Projectile* shot : shots()) {
    // All three shots aim at the crosshair's screen point (320, 90) turned into world coordinates.
    EXPECT_FLOAT_EQ(shot->getTargetPoint().x, static_cast<float>(320 + CENTRED_X));
    EXPECT_FLOAT_EQ(shot->getTargetPoint().y, static_cast<float>(90 + CENTRED_Y));
  }
}

TEST_F(GamepadPlay, XReloadsAndASummonsAsRAndSpaceDo) {
  playerAt().ammoReserve = 45;
  playerAt().ammoInClip = 3;
  // X held over two frames reloads once, leaving 30 in the clip and 15 in reserve.
  frame({KeyCodes::GAMEPAD_X});
  frame({KeyCodes::GAMEPAD_X});
  EXPECT_EQ(playerAt().ammoInClip, 30);
  EXPECT_EQ(playerAt().ammoReserve, 15);
  BotFactory& factory = test.factory();
  // The pools hold a single helper, so the first A uses it. After a release, the second A finds
  // none and shows the no-more-bots message.
  factory.buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
  ASSERT_EQ(factory.helperPoolSize(), 1u);
  frame({KeyCodes::GAMEPAD_A});
  EXPECT_EQ(factory.helperPoolSize(), 0u);
  frame({});
  frame({KeyCodes::GAMEPAD_A});
  EXPECT_EQ(test.playerMessage(), VexmoorKeyEventHandler::NO_MORE_BOTS);
}

TEST_F(GamepadPlay, EscapeAndStartPauseAndResumeAsTabDoes) {
  for (int key : {KeyCodes::ESCAPE, KeyCodes::GAMEPAD_START}) {
    // D is held with the key to show that walking input does not block the pause.
    frame({key, 'D'});
    EXPECT_EQ(state().getCurrentState(), GS_PAUSED) << key;
    // Still held, the key does nothing more. Only a release and a new press resume.
    frame({key});
    EXPECT_EQ(state().getCurrentState(), GS_PAUSED) << key;
    frame({});
    frame({key});
    EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS) << key;
    frame({});
  }
}

TEST_F(GamepadPlay, EscapeLeavesTheControlsAndAboutScreensAndDoesNothingInTheMainMenu) {
  // From the Controls and About screens Escape returns to the main menu; in the main menu it
  // leaves the state unchanged.
  for (GameState screen : {GS_CONTROLS_MENU, GS_ABOUT_MENU, GS_MAIN_MENU}) {
    state().setCurrentState(screen);
    frame({KeyCodes::ESCAPE});
    EXPECT_EQ(state().getCurrentState(), GS_MAIN_MENU) << screen;
    frame({});
  }
}

TEST_F(GamepadPlay, LosingFocusOrTheGamepadPausesARunningLevelOnly) {
  // Flushes the SDL event queue first, so only the events delivered here reach processOSMessages.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Pushes one event and handles it at once, before the state is checked.
  const auto deliver = [this](SDL_Event event) {
    SDL_PushEvent(&event);
    game().getOS()->processOSMessages();
  };
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event focusGained = focusLost;
  focusGained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_Event unplugged{};
  unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
  for (const SDL_Event& loss : {focusLost, unplugged}) {
    state().setCurrentState(GS_GAME_IN_PROGRESS);
    deliver(loss);
    EXPECT_EQ(state().getCurrentState(), GS_PAUSED) << loss.type;
    // Regaining focus does not resume; the level stays paused.
    deliver(focusGained);
    EXPECT_EQ(state().getCurrentState(), GS_PAUSED) << loss.type;
    // Outside a running level, the same losses leave the state as it is.
    for (GameState menu : {GS_MAIN_MENU, GS_CONTROLS_MENU, GS_OBJECTIVE}) {
      state().setCurrentState(menu);
      deliver(loss);
      EXPECT_EQ(state().getCurrentState(), menu) << loss.type;
    }
  }
}

TEST_F(GamepadPlay, AltEnterAndF11SwitchFullScreenOncePerPress) {
  SDL_Window* window = static_cast<SdlOS*>(game().getOS())->getWindowHandle();
  const auto fullScreen = [window] {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so both bits must be
    // set.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullScreen());
  // F11 held for five frames switches once.
  for (int held = 0; held < 5; ++held) frame({KeyCodes::F11});
  EXPECT_TRUE(fullScreen());
  // Alt goes down first, then Enter joins it; holding both for five frames switches back just
  // once.
  frame({KeyCodes::ALT});
  for (int held = 0; held < 5; ++held) frame({KeyCodes::ALT, KeyCodes::ENTER});
  EXPECT_FALSE(fullScreen());
  frame({});
  // Enter alone, after a release, does not switch.
  frame({KeyCodes::ENTER});
  EXPECT_FALSE(fullScreen());
}

// The shipped GUI on a headless game of the configured size, driven by a gamepad alone.
class GamepadMenus : public testing::Test {
 protected:
  GamepadMenus() { env.loadShippedGame(); }
  void frame(const std::vector<int>& held) { env.pollHolding(held, {1, 1}, {}); }
  const std::vector<std::unique_ptr<Button>>& menuButtons() {
    return env.game().getGUI()->getScreen(GS_MAIN_MENU)->getButtons();
  }
  // A D-pad focus shows as the button's mouse-over flag; -1 means no button is focused.
  int32_t focused() {
    for (size_t i = 0; i < menuButtons().size(); ++i) {
      if (menuButtons()[i]->isMouseOver()) return static_cast<int32_t>(i);
    }
    return -1;
  }

  TestEnvironment env{TestEnvironment::shippedGame()};
};

// The D-pad goes through the main menu's two columns as they stand on the screen, the left one
// first, each from the top, and round again.
TEST_F(GamepadMenus, TheDpadFocusesTheButtonsInScreenOrderAndAClicksTheFocusedOne) {
  const auto count = static_cast<int32_t>(menuButtons().size());
  ASSERT_EQ(count, 8);
  frame({});
  EXPECT_EQ(focused(), -1);
  std::vector<std::wstring> seen;
  // count + 1 presses, so the last one wraps round to the first button.
  for (int32_t i = 0; i <= count; ++i) {
    frame({KeyCodes::GAMEPAD_DPAD_DOWN});
    frame({});
    seen.push_back(focused() < 0 ? L"" : menuButtons()[static_cast<size_t>(focused())]->getCommand());
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{ButtonCommands::CONTINUE, ButtonCommands::NEW_GAME, ButtonCommands::START,
                                             ButtonCommands::GO_TO_RECORDS_MENU, ButtonCommands::GO_TO_OPTIONS_MENU,
                                             ButtonCommands::GO_TO_CONTROLS_MENU, ButtonCommands::GO_TO_ABOUT_MENU,
                                             ButtonCommands::EXIT, ButtonCommands::CONTINUE}));
  // Up from the first button goes to the last, EXIT. Left then steps one back in the same order,
  // to About.
  frame({KeyCodes::GAMEPAD_DPAD_UP});
  const int32_t exit = focused();
  EXPECT_EQ(menuButtons()[static_cast<size_t>(exit)]->getCommand(), ButtonCommands::EXIT);
  frame({KeyCodes::GAMEPAD_DPAD_LEFT});
  EXPECT_EQ(menuButtons()[static_cast<size_t>(focused())]->getCommand(), ButtonCommands::GO_TO_ABOUT_MENU);
  // The focused button shows its mouse-over image.
  const Button& button = *menuButtons()[static_cast<size_t>(focused())];
  bool mouseOverDrawn = false;
  for (const RenderItem& item : env.guiItemsNow()) {
    // The mouse-over image must be in the render list at the button's x.
    mouseOverDrawn = mouseOverDrawn || (item.textureId == button.getMouseOverTextureId() && item.x == button.getX());
  }
  EXPECT_TRUE(mouseOverDrawn);

  // A clicks the Controls button; Escape comes back.
  int32_t controls = -1;
  for (int32_t i = 0; i < count; ++i) {
    // Found by the word in its command, not by its place.
    if (menuButtons()[static_cast<size_t>(i)]->getCommand().find(L"Controls") != std::wstring::npos) controls = i;
  }
  ASSERT_GE(controls, 0);
  while (focused() != controls) {
    frame({KeyCodes::GAMEPAD_DPAD_DOWN});
    frame({});
  }
  frame({KeyCodes::GAMEPAD_A});
  EXPECT_EQ(env.game().getCurrentState(), GS_CONTROLS_MENU);
  frame({KeyCodes::ESCAPE});
  EXPECT_EQ(env.game().getCurrentState(), GS_MAIN_MENU);
}

// The game with its real audio on the dummy device and the shipped sounds.
class SoundKeys : public testing::Test {
 protected:
  // The shipped game on a 320 x 240 screen with the real audio.
  SoundKeys() { env.loadShippedGame(); }
  void frame(const std::vector<int>& held) { env.pollHolding(held, {}, {}); }
  void press(int key) {
    frame({key});
    // The second frame checks that a held key still counts once.
    frame({key});  // held: still one step
    frame({});
  }

  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
};

TEST_F(SoundKeys, MinusEqualsAndMReachTheMixerInEighths) {
  ASSERT_TRUE(env.game().getAudio()->hasDevice());
  struct Step {
    int key;
    int mixerVolume;
    std::wstring message;
  };
  // The mixer's volume at each step: eighths of the volume kept for a full master volume.
  constexpr int full = GameAudio::FULL_MIX_VOLUME;
  const std::vector<Step> steps = {
      {KeyCodes::MINUS, full * 7 / 8, L"Volume 7/8"}, {KeyCodes::MINUS, full * 6 / 8, L"Volume 6/8"},
      {'M', 0, L"Muted"},                              {'M', full * 6 / 8, L"Volume 6/8"},
      {KeyCodes::EQUALS, full * 7 / 8, L"Volume 7/8"}, {KeyCodes::EQUALS, full, L"Volume 8/8"},
      {KeyCodes::EQUALS, full, L"Volume 8/8"},         {'M', 0, L"Muted"},
      {KeyCodes::MINUS, full * 7 / 8, L"Volume 7/8"},
  };
  for (const Step& step : steps) {
    press(step.key);
    // With -1, both calls report the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), step.mixerVolume) << step.key;
    EXPECT_EQ(Mix_Volume(-1, -1), step.mixerVolume) << step.key;
    EXPECT_EQ(env.playerMessage(), step.message) << step.key;
  }
  // Ten Minus presses stop at 0, reported as "Volume 0/8", not "Muted".
  for (int i = 0; i < 10; ++i) press(KeyCodes::MINUS);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(env.playerMessage(), L"Volume 0/8");
}

TEST_F(SoundKeys, F12WritesTheNextFrameAsAPngIntoThePlayersFolderAndPrintsItsPathOnce) {
  const std::filesystem::path home = env.scratch().folder() / "data";
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous ? previous : "";
  // Points the player's data folder into the scratch folder. The old value is put back before any
  // ASSERT can return early.
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  testing::internal::CaptureStdout();
  // F12 held for two frames asks for one screenshot; two drawn frames then leave exactly one file.
  frame({KeyCodes::F12});
  frame({KeyCodes::F12});
  EXPECT_EQ(env.playerMessage(), L"");  // asked for, not yet written
  env.drawFrame();
  env.drawFrame();
  frame({});
  // Said on the screen too, once written: after the frame it shows, so not in the picture.
  EXPECT_EQ(env.playerMessage(), L"Screenshot saved");
  const std::string printed = testing::internal::GetCapturedStdout();
  if (previous) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(home / "vexmoor")) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
  // rfind from position 0 finds the name only as a prefix.
  EXPECT_EQ(files[0].filename().string().rfind("vexmoor-", 0), 0u);
  EXPECT_EQ(printed, "Screenshot: " + files[0].string() + "\n");
  SDL_Surface* image = IMG_Load(files[0].c_str());
  ASSERT_NE(image, nullptr);
  // The picture has the environment's 320 x 240 size.
  EXPECT_EQ(image->w, 320);
  EXPECT_EQ(image->h, 240);
  SDL_FreeSurface(image);
}

// Level jumps with the shipped levels.
class HeldLevelJump : public testing::Test {
 protected:
  HeldLevelJump() {
    env.loadShippedLevelList();
    // Level jumps need the key handler, and the level list so the digits have levels to load.
    env.registerKeyHandler();
  }
  // Tears the running level down at the end of each test.
  ~HeldLevelJump() override { env.state().runLevelTeardown(env.game()); }
  void frame(const std::vector<int>& held) {
    env.pollHolding(held, {}, {});
    // Also runs the game logic, so a started level loads in the same frame.
    env.game().processGameLogic();
  }

  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
};

TEST_F(HeldLevelJump, CtrlAndADigitHeldThirtyFramesLoadThatLevelOnceAndAddOneHelper) {
  // Ctrl+1 starts the first level, so a helper pool exists to count.
  frame({KeyCodes::LEFT_CONTROL, '1'});
  frame({});
  GameStateManager& state = env.state();
  ASSERT_EQ(state.getCurrentState(), GS_GAME_IN_PROGRESS);
  const size_t helpers = env.factory().helperPoolSize();
  // Thirty frames of a held Ctrl+2 load the second level (index 1) once. The helper pool grows by
  // exactly one.
  for (int held = 0; held < 30; ++held) frame({KeyCodes::LEFT_CONTROL, '2'});
  EXPECT_EQ(state.getCurrentLevel(), 1u);
  EXPECT_EQ(state.getCurrentState(), GS_GAME_IN_PROGRESS);
  EXPECT_EQ(env.factory().helperPoolSize(), helpers + 1);
}

}  // namespace
