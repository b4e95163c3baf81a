#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "game/bots/BotFactory.h"
#include "game/hud/HitFeedback.h"
#include "game/hud/HitPointDisplay.h"
#include "game/hud/PlayOverlay.h"
#include "game/rules/PlayerAim.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/GameGraphics.h"
#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "support/LevelScene.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {

constexpr uint32_t BACKGROUND = SdlGraphics::CLEAR_COLOR;

int32_t red(uint32_t argb) { return static_cast<int32_t>((argb >> 16) & 0xFF); }
int32_t green(uint32_t argb) { return static_cast<int32_t>((argb >> 8) & 0xFF); }
int32_t blue(uint32_t argb) { return static_cast<int32_t>(argb & 0xFF); }

// The sum of every channel of every pixel of the rectangle: how bright it is.
int64_t brightness(const Pixels& picture, int left, int top, int width, int height) {
  int64_t total = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const uint32_t pixel = picture.at(x, y);
      total += red(pixel) + green(pixel) + blue(pixel);
    }
  }
  return total;
}

bool sameArea(const Pixels& a, const Pixels& b, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

// The lists filled and drawn as the main loop does it, without the frame's logic, so nothing moves.
Pixels drawnNow(TestEnvironment& test) {
  test.game().getGraphics()->fillRenderLists();
  test.drawFrame();
  return test.screen();
}

// Bots with their shipped looks in an open level of the controls' test, the viewport centred on
// the player at (1000, 1000): world pixel (x, y) is drawn at (x - 696, y - 776). The aiming line
// points at the cursor in the top-left corner, away from the bots.
class PlayFeedback : public testing::Test {
 protected:
  PlayFeedback() {
    test.startControlledLevel();
    test.factory().buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
  }
  RandomFloatingBot& enemyAt(int32_t x, int32_t y) {
    RandomFloatingBot& bot = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, x, y);
    test.sprites().addBot(bot);
    return bot;
  }
  void shootAt(const Bot& target) {
    const SpriteProperties& at = target.getProperties();
    test.sprites().addBot(test.factory().createProjectile(test.physics(), at.x - 50.0f, at.y, at.x, at.y));
    test.physicsStep();
  }
  static int32_t screenX(float worldX) { return static_cast<int32_t>(std::lround(worldX)) - TestEnvironment::CENTRED_VIEW_X; }
  static int32_t screenY(float worldY) { return static_cast<int32_t>(std::lround(worldY)) - TestEnvironment::CENTRED_VIEW_Y; }
  // One game frame of the sprites: animations, flashes and effects move on.
  void nextFrame() { test.sprites().update(test.frameServices()); }

  TestEnvironment test{TestEnvironment::botPlay()};
};

TEST_F(PlayFeedback, AHitEnemyIsDrawnBrighterForItsFlashFramesThenAsBefore) {
  RandomFloatingBot& bot = enemyAt(1100, 880);
  shootAt(bot);
  ASSERT_EQ(bot.getProperties().hitPoints, 75);
  EXPECT_EQ(bot.getFlashFrames(), HitFeedback::BOT_FLASH_FRAMES);
  // Without a physics step the bot stays where the hit left it.
  const int x = screenX(bot.getProperties().x);
  const int y = screenY(bot.getProperties().y);
  std::vector<Pixels> frames;
  for (int frame = 0; frame <= HitFeedback::BOT_FLASH_FRAMES + 1; ++frame) {
    frames.push_back(drawnNow(test));
    nextFrame();
  }
  const Pixels& after = frames[HitFeedback::BOT_FLASH_FRAMES];
  EXPECT_TRUE(sameArea(after, frames.back(), x, y, 32, 32)) << "the look after the flash is settled";
  EXPECT_GT(brightness(after, x, y, 32, 32), brightness(test.screen(), 0, 0, 1, 1)) << "the bot is drawn";
  for (int frame = 0; frame < HitFeedback::BOT_FLASH_FRAMES; ++frame) {
    EXPECT_GT(brightness(frames[frame], x, y, 32, 32), brightness(after, x, y, 32, 32) + 32 * 32) << frame;
  }
}

TEST_F(PlayFeedback, ADeadEnemyLeavesItsBurstWhereItDiedForTheEffectsLength) {
  RandomFloatingBot& bot = enemyAt(1100, 880);
  bot.getProperties().hitPoints = 25;
  shootAt(bot);
  ASSERT_TRUE(test.sprites().getBots().empty()) << "the bot and the shot are gone";
  EXPECT_EQ(test.sprites().countEffects(), 1u);
  // The burst is 48 pixels square, centred where the 32-pixel bot was drawn.
  const int x = screenX(bot.getProperties().x) - 8;
  const int y = screenY(bot.getProperties().y) - 8;
  const uint32_t length = test.factory().getBotDeathEffect().getSequenceDuration(SpriteManager::EFFECT_STATE);
  ASSERT_GT(length, 1u);
  for (uint32_t frame = 0; frame < length; ++frame) {
    const Pixels shown = drawnNow(test);
    if (frame == 0 || frame == length - 1) {
      EXPECT_FALSE(shown.all(x, y, 48, 48, BACKGROUND)) << "frame " << frame;
      EXPECT_TRUE(shown.all(x - 20, y, 20, 48, BACKGROUND)) << "frame " << frame;
    }
    nextFrame();
  }
  EXPECT_EQ(test.sprites().countEffects(), 0u);
  EXPECT_TRUE(drawnNow(test).all(x, y, 48, 48, BACKGROUND));
}

// A wall down column 7 is drawn from x 224; its box, like every box here, is centred on the
// tile's corner, so shots stop at it where it is drawn.
TEST(PlayFeedbackWalls, AShotThatMeetsAWallLeavesASparkAtTheWallAndNothingInTheOpen) {
  TestEnvironment test{TestEnvironment::botPlay()};
  test.factory().buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
  test.level().addTiledLayer(20, 10, [](int32_t column, int32_t) { return column == 7; });
  test.physics().createTileBodies();
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  test.sprites().addBot(test.factory().createProjectile(test.physics(), 100.0f, 300.0f, 100.0f, 250.0f));
  test.sprites().addBot(test.factory().createProjectile(test.physics(), 100.0f, 100.0f, 200.0f, 100.0f));
  for (int step = 0; step < 60 && test.sprites().countEffects() == 0; ++step) test.physicsStep();
  ASSERT_EQ(test.sprites().countEffects(), 1u);
  test.game().getGraphics()->fillRenderLists();
  const uint32_t spark = test.factory().getWallSparkEffect().getImageId(SpriteManager::EFFECT_STATE, 0);
  // The test level's tiles carry their grid index as texture id, so the sprites' items are looked
  // for after the 200 tiles.
  const std::vector<RenderItem> items = TestEnvironment::itemsOf(test.worldList());
  ASSERT_GT(items.size(), 200u);
  int sparks = 0;
  for (size_t i = 200; i < items.size(); ++i) {
    const RenderItem& item = items[i];
    if (item.textureId != spark) continue;
    ++sparks;
    EXPECT_NEAR(item.x + item.width / 2, 224, 6);  // its centre on the wall's face
    EXPECT_NEAR(item.y + item.height / 2, 116, 6);  // on the shot's line, drawn 16 below its body
  }
  EXPECT_EQ(sparks, 1);
  test.worldList().clear();
  for (int step = 0; step < 60; ++step) test.physicsStep();  // the other shot expires in the open
  EXPECT_EQ(test.sprites().countEffects(), 1u) << "only the wall made a spark";
}

TEST_F(PlayFeedback, BelowTwentyFiveHitPointsTheScreenEdgePulsesRed) {
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  SpriteProperties& player = test.sprites().getPlayer().getProperties();
  const int middle = 240;
  player.hitPoints = PlayOverlay::LOW_HIT_POINTS;
  Pixels shown = drawnNow(test);
  EXPECT_EQ(shown.at(1, middle), BACKGROUND);
  EXPECT_EQ(shown.at(638, middle), BACKGROUND);

  player.hitPoints = PlayOverlay::LOW_HIT_POINTS - 1;
  std::vector<int32_t> reds;  // the left edge's red over a pulse
  for (int frame = 0; frame <= PlayOverlay::PULSE_FRAMES; ++frame) {
    shown = drawnNow(test);
    reds.push_back(red(shown.at(1, middle)));
    if (frame == 0) {
      for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, middle}, {638, middle}, {320, 1}, {320, 478}}) {
        const uint32_t edge = shown.at(x, y);
        EXPECT_GT(red(edge), green(edge) + 80) << x << "," << y;
        EXPECT_EQ(green(edge), blue(edge)) << x << "," << y;
      }
      // Fainter inwards, and nothing beyond the bands.
      EXPECT_GT(red(shown.at(1, middle)), red(shown.at(20, middle)));
      EXPECT_EQ(shown.at(PlayOverlay::EDGE_BANDS * PlayOverlay::EDGE_BAND_WIDTH + 1, middle), BACKGROUND);
    }
  }
  EXPECT_LT(reds[PlayOverlay::PULSE_FRAMES / 2] + 30, reds[0]) << "half a pulse later it is fainter";
  EXPECT_EQ(reds[PlayOverlay::PULSE_FRAMES], reds[0]) << "a pulse later it is back";

  test.state().setCurrentState(GS_PAUSED);
  EXPECT_EQ(drawnNow(test).at(1, middle), BACKGROUND) << "only in play";
}

// The aiming line is drawn in play only: under each panel the pixels along where it would run are
// those of a frame drawn with no line at all.
TEST(PlayFeedbackPanels, TheAimingLineIsAbsentUnderEveryPanel) {
  LevelScene scene(1024, 768);
  scene.startLevel(L"Edge of the Moor");
  TestEnvironment& test = scene.environment();
  Game& game = test.game();
  SdlGraphics& graphics = test.graphics();
  // The player in the middle of the screen, aiming at the pause panel's Quit button below it.
  const Viewport& view = game.getViewport();
  AnimatedSprite& player = TestLevel::runningLevel(game).getSprites().getPlayer();
  player.getProperties().setPosition(static_cast<float>(view.getViewportX() + 496),
                                     static_cast<float>(view.getViewportY() + 368));
  const MousePoint quit = test.buttonCentre(GS_PAUSED, ButtonCommands::QUIT);
  test.pollMouse(quit.x, quit.y);
  const ScreenLine line = PlayerAim::aimLine(player.getProperties(), view, quit);
  // How many pixels along the line differ between the game's frame and one drawn without a line.
  const auto lineShows = [&]() {
    graphics.fillRenderLists();
    test.drawFrame();
    const Pixels withGame = test.screen();
    graphics.fillRenderLists();
    graphics.setOverlayLine(ScreenLine{});
    graphics.renderGame(game.getViewport());
    const Pixels withoutLine = test.screen();
    int differing = 0;
    for (int step = 0; step <= 100; ++step) {
      const float along = static_cast<float>(step) / 100.0f;
      const auto x = static_cast<int>(std::lround(line.startX + (line.endX - line.startX) * along));
      const auto y = static_cast<int>(std::lround(line.startY + (line.endY - line.startY) * along));
      if (withGame.at(x, y) != withoutLine.at(x, y)) ++differing;
    }
    return differing;
  };
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  EXPECT_GT(lineShows(), 50) << "in play the line is drawn";
  for (GameState panel : {GS_PAUSED, GS_GAME_OVER, GS_OBJECTIVE, GS_GAME_END}) {
    test.state().setCurrentState(panel);
    EXPECT_EQ(lineShows(), 0) << "state " << panel;
  }
}

TEST(PlayFeedbackText, TextsHaveADarkOutlineAndKeepTheirColour) {
  TestEnvironment test(200, 150);
  const std::wstring words = L"HEATH";
  GameText& text = *test.game().getText();
  text.getTextEntry(text.addColoredText(&words, 40, 40, 150, 40, {255, 255, 255})).fading = false;
  test.drawFrame();
  const Pixels shown = test.screen();
  EXPECT_TRUE(shown.any(40, 40, 100, 30, 0xFFFFFFFF)) << "the glyphs keep their colour";
  // The background is mid grey: only an outline is darker than it.
  EXPECT_TRUE(shown.any(39, 39, 100, 30, 0xFF101010, 16)) << "no dark outline";
  // One pixel round the glyphs and no further: the rows above and below the text are untouched.
  EXPECT_TRUE(shown.all(30, 30, 130, 8, BACKGROUND));
}

// The display's three lines in play: "HP: 100" large at (23, 23), "Bots: 0" at (50, 60) and
// "Ammo: 0/0" at (50, 75).
TEST_F(PlayFeedback, TheDisplaySitsOnABackdropSizedToItsLinesThatFadesOverThePlayer) {
  test.step();  // the loop starts: the hit points' text is placed
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  const auto frame = [this]() {
    test.game().processGameLogic();
    test.drawFrame();
    return test.screen();
  };
  frame();  // the lines are written, then measured for their backdrop
  const Pixels clear = frame();
  GameText& text = *test.game().getText();
  VexmoorTextGenerator& generator = test.textGenerator();
  int right = 0;
  int bottom = 0;
  for (const size_t line : {static_cast<size_t>(generator.getNamedTextEntry(HitPointDisplay::NAME)),
                            generator.getBotsEntry(), generator.getAmmoEntry()}) {
    const TextEntry& entry = text.getTextEntry(line);
    right = std::max(right, entry.x + test.graphics().measureText(entry).width);
    bottom = std::max(bottom, entry.y + test.graphics().measureText(entry).height);
  }
  ASSERT_GT(right, 100);
  const int pad = PlayOverlay::BACKDROP_PADDING;
  // Checked at its right end: the aiming line runs from the player to the top-left corner.
  const uint32_t backdrop = clear.at(right + pad - 1, 40);
  EXPECT_LT(red(backdrop) + 40, red(BACKGROUND)) << "darker than the ground under it";
  EXPECT_EQ(clear.at(23 - pad + 1, 40), backdrop) << "from the left of the lines";
  EXPECT_EQ(clear.at(right + pad + 1, 40), BACKGROUND) << "to the right of the longest line, no further";
  EXPECT_EQ(clear.at(23 - pad - 1, 40), BACKGROUND);
  EXPECT_EQ(text.getTextEntry(generator.getAmmoEntry()).alpha, PlayOverlay::HUD_ALPHA);

  // The player's top under the backdrop, its centre below it: as at the start of a level in the
  // map's top-left corner, the display stays as it is.
  const float bottomEdge = static_cast<float>(bottom + pad);
  test.sprites().getPlayer().getProperties().setPosition(TestEnvironment::CENTRED_VIEW_X + 30.0f,
                                                          TestEnvironment::CENTRED_VIEW_Y + bottomEdge - 10.0f);
  frame();
  EXPECT_EQ(frame().at(right + pad - 1, 40), backdrop);
  EXPECT_EQ(text.getTextEntry(generator.getAmmoEntry()).alpha, PlayOverlay::HUD_ALPHA);

  // The player drawn at (30, 30), under the display.
  test.sprites().getPlayer().getProperties().setPosition(TestEnvironment::CENTRED_VIEW_X + 30.0f,
                                                          TestEnvironment::CENTRED_VIEW_Y + 30.0f);
  frame();
  const Pixels faded = frame();
  const uint32_t thin = faded.at(right + pad - 1, 40);
  EXPECT_GT(red(thin), red(backdrop) + 30);
  EXPECT_LT(red(thin), red(BACKGROUND));
  const int32_t third = PlayOverlay::HUD_ALPHA / PlayOverlay::FADE_DIVISOR;
  EXPECT_EQ(text.getTextEntry(generator.getAmmoEntry()).alpha, third);
  EXPECT_EQ(text.getTextEntry(generator.getBotsEntry()).alpha, third);
  // The hit points fade each drawn frame by 2 from what the display gives them.
  EXPECT_EQ(text.getTextEntry(static_cast<size_t>(generator.getNamedTextEntry(HitPointDisplay::NAME))).alpha,
            third - 2);
}

}  // namespace
