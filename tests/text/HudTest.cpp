/*
 * Checks, through a running level in a small test environment, that the HUD generator writes its
 * ammo and hit-point lines only while the level is in progress. The fixture sets the player's ammo
 * and hit points before any frame runs. frame() sets the state and then steps one main-loop frame.
 * The pixel checks read what that frame drew on the test screen. Outside play the hit-point entry
 * fades by alpha rather than vanishing at once.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "game/hud/VexmoorTextGenerator.h"

namespace {

constexpr uint32_t AMMO_COLOR = 0xFFFFFF80;
constexpr uint32_t HP_COLOR = 0xFFFFFFFE;

class HudTest : public ::testing::Test {
 protected:
  // These values are set before the first frame, so the generator's first update reads 12/90 and
  // 77.
  HudTest() {
    SpriteProperties& player = TestLevel::runningLevel(game()).getSprites().getPlayer().getProperties();
    player.ammoInClip = 12;
    player.ammoReserve = 90;
    player.hitPoints = 77;
  }
  Game& game() { return scene.game(); }
  // One frame of the main loop in that state.
  void frame(GameState state) {
    // The state is set before the step so that the frame's text update and drawing both see it.
    game().getStateManager()->setCurrentState(state);
    scene.step();
  }
  // Any pixel of the rectangle within the tolerance of the colour in every channel?
  bool anyPixelNear(int left, int top, int width, int height, uint32_t argb, int tolerance = 0) {
    return scene.screen().any(left, top, width, height, argb, tolerance);
  }
  TextEntry& hpEntry() {
    return game().getText()->getTextEntry(
        static_cast<size_t>(generator->getNamedTextEntry(L"playerHP")));
  }

  TestEnvironment scene{200, 150};
  // Initialised after scene because members are built in declaration order; the scene must exist
  // before its generator is taken.
  VexmoorTextGenerator* generator = &scene.textGenerator();
};

TEST_F(HudTest, LinesShowInPlayAndVanishOutsideIt) {
  frame(GS_GAME_IN_PROGRESS);
  EXPECT_EQ(generator->getAmmoText(), L"Ammo: 12/90");
  EXPECT_EQ(generator->getNamedText(L"playerHP"), L"HP: 77");
  EXPECT_TRUE(anyPixelNear(50, 75, 100, 20, AMMO_COLOR));
  EXPECT_TRUE(anyPixelNear(23, 23, 120, 30, HP_COLOR, 2));
  EXPECT_TRUE(hpEntry().largeFont);

  for (GameState state : {GS_PAUSED, GS_MAIN_MENU, GS_OBJECTIVE, GS_GAME_OVER}) {
    frame(state);
    EXPECT_TRUE(generator->getAmmoText().empty()) << state;
    EXPECT_TRUE(generator->getBotsText().empty()) << state;
    EXPECT_FALSE(anyPixelNear(50, 75, 100, 20, AMMO_COLOR)) << state;
  }
  // The hit points fade out once the level stops: 2 alpha steps per drawn frame.
  EXPECT_EQ(hpEntry().alpha, 255 - 2 * 5);

  frame(GS_GAME_IN_PROGRESS);
  EXPECT_EQ(generator->getAmmoText(), L"Ammo: 12/90");
  // Back in play the ammo line returns, and the hit points stand one 2-step fade below full at
  // 253.
  EXPECT_EQ(hpEntry().alpha, 255 - 2);
}

TEST_F(HudTest, HitPointsFadeToNothingOutsidePlay) {
  frame(GS_GAME_IN_PROGRESS);
  // 128 paused frames at 2 steps each come to 256, which is more than 255, so the alpha is
  // expected to stop at 0.
  for (int i = 0; i < 128; ++i) frame(GS_PAUSED);
  EXPECT_EQ(hpEntry().alpha, 0);
  EXPECT_FALSE(anyPixelNear(23, 23, 120, 30, HP_COLOR, 2));
}

TEST_F(HudTest, TheSpriteReadoutStaysWithTheLevelOnScreen) {
  const std::wstring& name = VexmoorTextGenerator::MOUSE_TEXT_NAME;
  game().getStateManager()->setCurrentState(GS_GAME_IN_PROGRESS);
  // Called directly rather than through a frame, so the readout exists before any frame has run.
  scene.sprites().calcMouse(scene.viewport(), *game().getInput(), game().getText()->getTextGenerator());
  const std::wstring readout = generator->getNamedText(name);
  EXPECT_FALSE(readout.empty());
  frame(GS_PAUSED);  // the frozen level is still on screen
  EXPECT_EQ(generator->getNamedText(name), readout);
  frame(GS_MAIN_MENU);
  EXPECT_EQ(generator->getNamedText(name), L"");
}

}  // namespace
