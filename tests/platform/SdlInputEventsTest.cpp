/*
 * Injects synthetic SDL events into SDL's own queue, polls the real SdlInput, and checks what it
 * reports for keys, modifier combinations, clicks, pad buttons and triggers. It also checks the
 * window-to-game pointer mapping, the letterboxed drawing, the stick dead zone, and SdlOS's window
 * fitting and placement. The fixture starts a headless 1024 x 768 game through TestEnvironment and
 * a separate SdlInput fed by a new SdlInputStateSource. It takes the game's SDL window so that
 * tests can resize it. Every event is pushed before the poll that is meant to see it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "graphics/SdlGraphics.h"
#include "platform/SdlInput.h"
#include "platform/SdlInputStateSource.h"
#include "platform/SdlOS.h"
#include "support/TestEnvironment.h"

namespace {

// As SDL's keyboard sends it: the event carries the modifiers held at that moment.
void pushKey(Uint32 type, SDL_Scancode scancode, Uint16 heldModifiers = KMOD_NONE) {
  // Zero-initialised, so fields left unset read zero: key.repeat is 0, which marks a real press
  // rather than an auto-repeat.
  SDL_Event event{};
  event.type = type;
  // SDL fills state to match the event type, so the helper does the same.
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = heldModifiers;
  SDL_PushEvent(&event);
}

void pushMouseButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

// Only the type tells a pad press from a release here; cbutton.state stays zero in both.
void pushPadButton(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.button = static_cast<Uint8>(button);
  SDL_PushEvent(&event);
}

// Triggers run from 0 to 32767. The tests use 30000 as a firm press, 1000 as a touch too light to
// count, and 0 as let go.
void pushPadAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  SDL_PushEvent(&event);
}

// The game's real SDL input beside a headless game, fed by SDL's own event injection.
struct SdlInputEvents : testing::Test {
  // The 1024 x 768 game size fixes the mapping cases below: a 2048 x 1536 window doubles every
  // game pixel.
  TestEnvironment env{1024, 768};
  // An SdlInput of its own, read directly by the tests, with no key handler between the events and
  // its state.
  SdlInput input{std::make_unique<SdlInputStateSource>()};
  // The game's OS is an SdlOS in this environment; its window is the one the mapping and drawing
  // tests resize.
  SDL_Window* window = static_cast<SdlOS*>(env.game().getOS())->getWindowHandle();
  void poll() { input.processInput(); }
};

TEST_F(SdlInputEvents, APressReleasedBeforeThePollIsOneFirstPressForExactlyOnePoll) {
  struct Tap {
    std::function<void()> press, release;
    int keyCode;
  };
  const std::vector<Tap> taps = {
      {[] { pushKey(SDL_KEYDOWN, SDL_SCANCODE_W); }, [] { pushKey(SDL_KEYUP, SDL_SCANCODE_W); }, 'W'},
      {[] { pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }, [] { pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE); },
       KeyCodes::ESCAPE},
      {[] { pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT); },
       [] { pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT); }, KeyCodes::LEFT_BUTTON},
      {[] { pushPadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A); },
       [] { pushPadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A); }, KeyCodes::GAMEPAD_A},
      {[] { pushPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000); },
       [] { pushPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); }, KeyCodes::GAMEPAD_RIGHT_TRIGGER},
  };
  // Press and release are both queued before a single poll, so that one poll must still report the
  // press.
  for (const Tap& tap : taps) {
    tap.press();
    tap.release();
    poll();
    EXPECT_TRUE(input.isKeyDownForFirstTime(tap.keyCode)) << tap.keyCode;
    EXPECT_TRUE(input.isKeyDown(tap.keyCode)) << tap.keyCode;
    // Only the left mouse button counts as a click; the keys, pad button and trigger must not.
    EXPECT_EQ(input.wasMouseClicked(), tap.keyCode == KeyCodes::LEFT_BUTTON) << tap.keyCode;
    // Nothing is queued for this second poll, so the release applied in the first one now shows as
    // up.
    poll();
    EXPECT_FALSE(input.isKeyDown(tap.keyCode)) << tap.keyCode;
    EXPECT_FALSE(input.wasMouseClicked());
  }
  // None of them waits in the event queue for the window service.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_CONTROLLERBUTTONUP), 0);
}

TEST_F(SdlInputEvents, AQuickCtrlTapIsOneCombinationEvenWhenCtrlIsReleasedBeforeThePoll) {
  // What the key handler asks of a combination: Left Ctrl down and I pressed, in one poll.
  const auto combined = [&] { return input.isKeyDown(KeyCodes::LEFT_CONTROL) && input.isKeyDownForFirstTime('I'); };
  for (int attempt = 0; attempt < 20; ++attempt) {
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    poll();
    EXPECT_FALSE(combined()) << attempt;
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_I, KMOD_LCTRL);
    pushKey(SDL_KEYUP, SDL_SCANCODE_I, KMOD_LCTRL);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    int combinations = 0;
    // Three polls must see the combination exactly once. Ctrl's release in the same batch must not
    // hide it, and the later polls must not repeat it.
    for (int later = 0; later < 3; ++later) {
      poll();
      combinations += combined();
    }
    EXPECT_EQ(combinations, 1) << attempt;
  }
}

TEST_F(SdlInputEvents, RepeatsAndALightTriggerPressNothing) {
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&repeat);
  // 1000 is below the trigger's press threshold, and a full left-stick push is a motion, not a
  // key.
  pushPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000);
  pushPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  poll();
  // Checks every code from 0 up to, but not including, KeyCodes::COUNT.
  for (int code = 0; code < KeyCodes::COUNT; ++code) EXPECT_FALSE(input.isKeyDown(code)) << code;
}

TEST_F(SdlInputEvents, WindowPixelsMapIntoGamePixelsThroughTheScaledLetterbox) {
  struct Case {
    int windowWidth, windowHeight, x, y;
    MousePoint game;
  };
  // 2048 x 1536 doubles every game pixel; 1600 x 900 scales by 900 / 768 with 200-pixel bars on
  // the left and right.
  const std::vector<Case> cases = {
      {2048, 1536, 0, 0, {0, 0}},          {2048, 1536, 1024, 768, {512, 384}},
      {2048, 1536, 2047, 1535, {1023, 767}}, {1600, 900, 200, 0, {0, 0}},
      {1600, 900, 800, 450, {512, 384}},    {1600, 900, 1399, 899, {1023, 767}},
      {1600, 900, 318, 118, {100, 100}},
  };
  // For 1600 x 900 the scale is 900 / 768 = 1.171875, so (318, 118) maps to (318 - 200) / 1.171875
  // ≈ 100.7 and 118 / 1.171875 ≈ 100.7, both cut to 100.
  for (const Case& c : cases) {
    // windowToGame reads the window's current size, so the window is resized before each case is
    // mapped.
    SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
    const MousePoint mapped = SdlInputStateSource::windowToGame(window, c.x, c.y);
    EXPECT_EQ(mapped.x, c.game.x) << c.windowWidth << " " << c.x;
    EXPECT_EQ(mapped.y, c.game.y) << c.windowHeight << " " << c.y;
  }
  // In a bar: outside the game, which the input service then clamps to its edge.
  EXPECT_LT(SdlInputStateSource::windowToGame(window, 100, 450).x, 0);
}

TEST_F(SdlInputEvents, ThePointerLeavingAScaledWindowIsStillMappedThroughItsScaling) {
  SDL_SetWindowSize(window, 2048, 1536);  // every game pixel doubled
  SdlInputStateSource source;
  // The window is 2048 x 1536, so (2000, 1000) halves to (1000, 500).
  const MousePoint inside = source.pointerInGame(window, 2000, 1000);
  EXPECT_EQ(inside.x, 1000);
  EXPECT_EQ(inside.y, 500);
  // Out past the right edge SDL names no window, and the place is still in the window's pixels.
  const MousePoint outside = source.pointerInGame(nullptr, 2046, 1000);
  EXPECT_EQ(outside.x, 1023);
  EXPECT_EQ(outside.y, 500);
}

TEST_F(SdlInputEvents, TheGameIsDrawnScaledBetweenBlackBarsAndSurvivesATinyWindow) {
  // A 1 x 1 window leaves almost no room for the scaled game; drawing a frame into it must still
  // succeed.
  SDL_SetWindowSize(window, 1, 1);
  env.drawFrame();
  SDL_SetWindowSize(window, 1600, 900);
  env.drawFrame();
  const SdlGraphics::SurfacePtr frame = env.graphics().captureFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->w, 1600);
  ASSERT_EQ(frame->h, 900);
  const auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(frame->pixels)[y * frame->w + x]; };
  // 0 to 199 and 1400 to 1599 lie in the 200-pixel bars, which must be opaque black.
  for (int x : {0, 199, 1400, 1599}) EXPECT_EQ(pixel(x, 450), 0xFF000000u) << x;
  // 201 and 1398 lie just inside the game area, which spans x 200 to 1399 at this scale.
  for (int x : {201, 800, 1398}) EXPECT_EQ(pixel(x, 450), SdlGraphics::CLEAR_COLOR) << x;
}

TEST(SdlInputStateSourceTest, SticksReadZeroInsideTheDeadZoneAndFullAtTheirEnds) {
  EXPECT_EQ(SdlInputStateSource::stickValue(0), 0.0f);
  // One step inside the dead zone on either side still reads 0; the zone's own edge already reads
  // above 0.
  EXPECT_EQ(SdlInputStateSource::stickValue(SdlInputStateSource::STICK_DEAD_ZONE - 1), 0.0f);
  EXPECT_EQ(SdlInputStateSource::stickValue(-SdlInputStateSource::STICK_DEAD_ZONE + 1), 0.0f);
  EXPECT_GT(SdlInputStateSource::stickValue(SdlInputStateSource::STICK_DEAD_ZONE), 0.0f);
  EXPECT_FLOAT_EQ(SdlInputStateSource::stickValue(32767), 1.0f);
  // The axis range is uneven, -32768 to 32767, yet both ends must read exactly -1 and 1.
  EXPECT_FLOAT_EQ(SdlInputStateSource::stickValue(-32768), -1.0f);
}

TEST(WindowFitting, TheWindowAndItsFrameAreCentredInsideTheUsableDesktop) {
  struct Case {
    SdlOS::Desktop usable;
    SdlOS::Frame frame;
    SdlOS::WindowPlace expected;
  };
  // A 1280 x 800 screen with a 20-pixel title bar and 1-pixel borders: 1024 x 768 fits with its
  // frame, which then spans rows 5 to 794. A desktop below a top panel; one too small.
  const std::vector<Case> cases = {
      {{0, 0, 1280, 800}, {20, 1, 1, 1}, {128, 25, {1024, 768}}},
      {{0, 30, 1280, 770}, {20, 1, 1, 1}, {141, 50, {998, 749}}},
      {{0, 0, 1024, 768}, {24, 2, 2, 2}, {17, 24, {989, 742}}},
  };
  for (const Case& c : cases) {
    // Second case: 770 rows minus a frame of 21 leaves 749, and 749 * 1024 / 768 ≈ 998.7 gives
    // width 998. Then x = (1280 - 998 - 2) / 2 + 1 = 141 and y = 30 + 20 = 50.
    const SdlOS::WindowPlace place = SdlOS::placeWindow({1024, 768}, c.usable, c.frame);
    EXPECT_EQ(place.x, c.expected.x) << c.usable.height;
    EXPECT_EQ(place.y, c.expected.y) << c.usable.height;
    EXPECT_EQ(place.size.width, c.expected.size.width) << c.usable.height;
    EXPECT_EQ(place.size.height, c.expected.size.height) << c.usable.height;
    // The frame's bottom edge must never pass the bottom of the usable desktop.
    EXPECT_LE(place.y + place.size.height + c.frame.bottom, c.usable.y + c.usable.height);
  }
}

TEST(WindowFitting, TheWindowKeepsTheConfiguredSizeUnlessTheDesktopIsSmaller) {
  struct Case {
    SdlOS::WindowSize room, expected;
  };
  const std::vector<Case> cases = {
      {{1920, 1080}, {1024, 768}}, {{1024, 768}, {1024, 768}}, {{1366, 740}, {986, 740}},
      {{1280, 700}, {933, 700}},   {{800, 1200}, {800, 600}},  {{0, 0}, {1024, 768}},
  };
  for (const Case& c : cases) {
    // The 4:3 ratio is kept: 740 rows give 986 columns and 700 rows give 933. A narrow 800 is met
    // with 600 rows, and an empty 0 x 0 room leaves the configured size.
    const SdlOS::WindowSize fitted = SdlOS::fitWindow({1024, 768}, c.room);
    EXPECT_EQ(fitted.width, c.expected.width) << c.room.width << "x" << c.room.height;
    EXPECT_EQ(fitted.height, c.expected.height) << c.room.width << "x" << c.room.height;
  }
}

}  // namespace
