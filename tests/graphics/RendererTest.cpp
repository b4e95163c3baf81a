/*
 * Each test queues items on the world or GUI render list, or adds text entries, then calls
 * renderFrame, which draws one frame and keeps a snapshot of the screen; the pixel queries read
 * that snapshot. The fixture only forwards to the TestEnvironment's graphics, game, viewport and
 * scratch folder, so textures, lists and state all live in the environment. Because shown holds
 * just the last frame, each check reads the frame drawn most recently, and a test that draws
 * several frames compares them one after another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <sstream>
#include <optional>
#include <vector>

#include "support/PictureAssertions.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "graphics/SdlTextureManager.h"
#include "gui/GameGUI.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"

namespace {

// The colour of any pixel that nothing drew over.
constexpr uint32_t BACKGROUND = SdlGraphics::CLEAR_COLOR;
// ARGB with alpha in the top byte; all four colours are fully opaque.
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;

class RendererTest : public ::testing::Test {
 protected:
  static constexpr int32_t WIDTH = 200;
  static constexpr int32_t HEIGHT = 150;

  RenderList& world() { return *scene.graphics().getWorldRenderList(); }
  RenderList& gui() { return *scene.graphics().getGUIRenderList(); }
  uint32_t loadWorld(const std::wstring& path) { return scene.graphics().getWorldTextureManager()->loadTexture(path); }
  uint32_t loadGUI(const std::wstring& path) { return scene.graphics().getGUITextureManager()->loadTexture(path); }
  Viewport& viewport() { return scene.game().getViewport(); }
  // The drawing end of a frame, then what it showed.
  void renderFrame() {
    // Drawing must come before the snapshot, or the checks would read the frame before.
    scene.drawFrame();
    shown.emplace(scene.screen());
  }
  // Only valid after a renderFrame call: until then shown is empty.
  uint32_t pixel(int x, int y) const { return shown->at(x, y); }
  // Does any pixel of the rectangle have exactly this colour?
  bool anyPixelIs(int left, int top, int width, int height, uint32_t argb) const {
    return shown->any(left, top, width, height, argb);
  }
  bool allPixelsAre(int left, int top, int width, int height, uint32_t argb) const {
    return shown->all(left, top, width, height, argb);
  }
  std::string debugOutput() {
    // Reads the whole file again on every call, so it sees every line written up to that moment.
    std::ifstream file(scene.scratch().folder() / "DebugOutput.txt");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }

  // A 200 x 150 screen; the tests' coordinates are chosen to lie on it.
  TestEnvironment scene{WIDTH, HEIGHT};
  // Replaced on every renderFrame, so it never mixes two frames.
  std::optional<Pixels> shown;  // the last frame drawn
};

// With room for 100 items, the 101st (texture id 100) is dropped, and iteration gives ids 0 to 99
// in the order they were added.
TEST(RenderListTest, FullListDropsFurtherItemsAndIteratesInOrder) {
  RenderList list(100);
  for (int i = 0; i < 101; ++i) list.addRenderItem(static_cast<uint32_t>(i), i, 0, 0, 255, 1, 1);
  EXPECT_EQ(list.getSize(), 100);
  list.resetIterator();
  int expected = 0;
  while (list.hasNext()) EXPECT_EQ(list.next().textureId, static_cast<uint32_t>(expected++));
  EXPECT_EQ(expected, 100);
  list.clear();
  EXPECT_FALSE(list.hasNext());
}

// Only the exact key colour at full opacity turns transparent: 0xFFFE00FF is one step of red off
// the key and is drawn as it is.
TEST_F(RendererTest, ColourKeyMakesOnlyOpaqueKeyPixelsTransparent) {
  scene.graphics().setColorKey({255, 0, 255});
  const uint32_t pixels[] = {0xFFFF00FF, 0xFFFE00FF, RED, 0xFFFF00FF};
  const uint32_t id = loadWorld(scene.scratch().writeImage("keyed.png", 4, 1, pixels));
  world().addRenderItem(id, 10, 10, 0, 255, 4, 1);
  renderFrame();
  EXPECT_EQ(pixel(10, 10), BACKGROUND);
  EXPECT_EQ(pixel(11, 10), 0xFFFE00FF);
  EXPECT_EQ(pixel(12, 10), RED);
  EXPECT_EQ(pixel(13, 10), BACKGROUND);
}

// An alpha of 300 is clamped to 255, so that square is exact white; -5 is clamped to 0, so that
// square leaves the background.
TEST_F(RendererTest, AlphaIsClampedAndBlendsHalfWayAt128) {
  const uint32_t id = loadGUI(scene.scratch().writeImage("white.png", 8, 8, WHITE));
  gui().addRenderItem(id, 0, 0, 0, 128, 8, 8);
  gui().addRenderItem(id, 20, 0, 0, 300, 8, 8);
  gui().addRenderItem(id, 40, 0, 0, -5, 8, 8);
  renderFrame();
  EXPECT_TRUE(pixelNear(pixel(4, 4), 0xFFAFAFAF, 2));
  EXPECT_EQ(pixel(24, 4), WHITE);
  EXPECT_EQ(pixel(44, 4), BACKGROUND);
}

// The item asks for 64 x 64, but only the texture's 8 x 8 pixels are drawn, so the pixels just
// right of and below them stay background.
TEST_F(RendererTest, TextureIsDrawnAtItsOwnSizeNotTheItemSize) {
  const uint32_t id = loadGUI(scene.scratch().writeImage("small.png", 8, 8, RED));
  gui().addRenderItem(id, 10, 10, 0, 255, 64, 64);
  renderFrame();
  EXPECT_TRUE(allPixelsAre(10, 10, 8, 8, RED));
  EXPECT_EQ(pixel(18, 14), BACKGROUND);
  EXPECT_EQ(pixel(14, 18), BACKGROUND);
}

TEST_F(RendererTest, WorldItemsAreShiftedByTheOffsetAndClippedAtTheViewportEdges) {
  // Each column has its own red level, so the column drawn can be told from the colour.
  std::vector<uint32_t> columns(32 * 4);
  // Column c has red level c * 8, so column 10 reads 80 and column 31 reads 248.
  for (int i = 0; i < 32 * 4; ++i) columns[i] = 0xFF000000u | (static_cast<uint32_t>(i % 32) * 8u << 16);
  const uint32_t id = loadWorld(scene.scratch().writeImage("columns.png", 32, 4, columns.data()));
  struct Case {
    int32_t offsetX;
    int32_t offsetY;
  };
  for (const Case c : {Case{0, 0}, Case{20, 30}}) {
    viewport().setViewportOffsetX(c.offsetX);
    viewport().setViewportOffsetY(c.offsetY);
    // Starts 10 pixels left of the viewport: columns 0 to 9 are cut off and column 10 lands on its
    // left edge, with column 31 at edge + 21.
    world().addRenderItem(id, -10, 5, 0, 255, 32, 4);
    // Starts 2 rows above the viewport, so rows 2 and 3 remain; their column 0 has red level 0,
    // which is plain opaque black.
    world().addRenderItem(id, 50, -2, 0, 255, 32, 4);
    renderFrame();
    // The viewport's offset moves world items on the screen: item y 5 is screen row 5 + offsetY.
    const int y = 5 + c.offsetY;
    EXPECT_EQ(pixel(c.offsetX, y), 0xFF000000u | (10u * 8u << 16)) << c.offsetX;
    EXPECT_EQ(pixel(c.offsetX + 21, y), 0xFF000000u | (31u * 8u << 16));
    EXPECT_EQ(pixel(c.offsetX + 22, y), BACKGROUND);
    if (c.offsetX > 0) {
      // With a positive offset the column just left of the viewport is on the screen, and clipping
      // must leave it clear.
      EXPECT_EQ(pixel(c.offsetX - 1, y), BACKGROUND);
    }
    // Clipped at the top: two rows remain, starting at the viewport's top edge.
    EXPECT_EQ(pixel(50 + c.offsetX, c.offsetY), 0xFF000000u);
    EXPECT_EQ(pixel(50 + c.offsetX, c.offsetY + 1), 0xFF000000u);
    EXPECT_EQ(pixel(50 + c.offsetX, c.offsetY + 2), BACKGROUND);
  }
}

// The picture is 32 x 32, so a quarter turn about its centre keeps it inside its own square at
// (50, 50) plus the offset.
TEST_F(RendererTest, RotationTurnsAboutTheItemsCentreOnScreen) {
  // Left half red, right half blue: a quarter turn clockwise puts red on top.
  std::vector<uint32_t> halves(32 * 32);
  for (int i = 0; i < 32 * 32; ++i) halves[i] = (i % 32) < 16 ? RED : BLUE;
  const uint32_t id = loadWorld(scene.scratch().writeImage("halves.png", 32, 32, halves.data()));
  for (int32_t offset : {0, 10}) {
    viewport().setViewportOffsetX(offset);
    viewport().setViewportOffsetY(offset);
    world().addRenderItem(id, 50, 50, 0, 255, 32, 32, std::numbers::pi_v<float> / 2);
    renderFrame();
    const int left = 50 + offset;
    // Checks stay 2 pixels inside the square's edges; the top 12 rows of the middle are red and
    // the bottom 12 blue.
    EXPECT_TRUE(allPixelsAre(left + 2, left + 2, 28, 12, RED)) << offset;
    EXPECT_TRUE(allPixelsAre(left + 2, left + 18, 28, 12, BLUE)) << offset;
    // Just outside the left and bottom edges: nothing of the turned picture spills there.
    EXPECT_EQ(pixel(left - 2, left + 16), BACKGROUND);
    EXPECT_EQ(pixel(left + 16, left + 34), BACKGROUND);
  }
}

// A frame whose opaque world items cover the whole screen but for one tile's place shows the
// background there, not what the frame before left; one that covers it all shows only the items.
TEST_F(RendererTest, APlaceNoOpaqueItemCoversShowsTheBackgroundNotTheFrameBefore) {
  // The full-screen red frame is drawn first, so any red left in the next frame would be the frame
  // before showing through.
  const uint32_t red = loadWorld(scene.scratch().writeImage("red.png", WIDTH, HEIGHT, RED));
  const uint32_t blue = loadWorld(scene.scratch().writeImage("blue.png", 16, 16, BLUE));
  // (400, 300) lies in none of the tiles, so no tile is skipped and the whole screen is covered.
  constexpr std::pair<int32_t, int32_t> NONE{WIDTH * 2, HEIGHT * 2};  // off the screen: no gap
  const std::pair<int32_t, int32_t> gaps[] = {{0, 0}, {WIDTH - 1, HEIGHT - 1}, {64, 77}, NONE};
  for (const auto& [gapX, gapY] : gaps) {
    world().addRenderItem(red, 0, 0, 0, 255, WIDTH, HEIGHT);
    renderFrame();
    // Without the red frame first, the later "no red" check would prove nothing.
    ASSERT_TRUE(allPixelsAre(0, 0, WIDTH, HEIGHT, RED));
    for (int32_t y = -3; y < HEIGHT; y += 16) {
      for (int32_t x = -5; x < WIDTH; x += 16) {
        // Skips exactly the one tile that holds the gap: for (64, 77) the grid from (-5, -3) in
        // steps of 16 gives the tile at x 59 (59..74) and y 77 (77..92).
        if (gapX < x || gapX >= x + 16 || gapY < y || gapY >= y + 16) world().addRenderItem(blue, x, y, 0, 255, 16, 16);
      }
    }
    renderFrame();
    const std::string where = std::to_string(gapX) + ", " + std::to_string(gapY);
    EXPECT_FALSE(anyPixelIs(0, 0, WIDTH, HEIGHT, RED)) << where;
    // Only the real gaps lie on the screen; NONE goes to the other branch.
    if (gapX < WIDTH) {
      EXPECT_EQ(pixel(gapX, gapY), BACKGROUND) << where;
    } else {
      EXPECT_TRUE(allPixelsAre(0, 0, WIDTH, HEIGHT, BLUE));
    }
  }
}

// FAILED_LOAD and an id the GUI manager never gave out both draw nothing.
TEST_F(RendererTest, ItemsWithoutATextureDrawNothing) {
  world().addRenderItem(TextureManager::FAILED_LOAD, 10, 10, 0, 255, 32, 32);
  gui().addRenderItem(7, 10, 10, 0, 255, 32, 32);
  renderFrame();
  EXPECT_TRUE(allPixelsAre(10, 10, 32, 32, BACKGROUND));
  // Both lists are empty after the frame, so items must be queued again for each frame.
  EXPECT_EQ(world().getSize(), 0);
  EXPECT_EQ(gui().getSize(), 0);
}

TEST_F(RendererTest, WorldUnderGUIUnderTextUnderAimLine) {
  scene.graphics().setFontColor({0, 0, 255});
  world().addRenderItem(loadWorld(scene.scratch().writeImage("red.png", 60, 60, RED)), 0, 0, 0, 255, 60, 60);
  gui().addRenderItem(loadGUI(scene.scratch().writeImage("green.png", 30, 30, GREEN)), 0, 0, 0, 255, 30, 30);
  const std::wstring text = L"MMM";
  // Blue text in the top-left corner, over the green GUI square, over the red world square.
  scene.game().getText()->addText(&text, 0, 0, 30, 16);
  // The aiming line crosses the GUI image on row 20, below the text.
  scene.game().getStateManager()->setCurrentState(GS_GAME_IN_PROGRESS);
  SpriteProperties& player = scene.sprites().getPlayer().getProperties();
  // Centre row 15 + 10 / 2 = 20, and the cursor is on row 20 too, so the aiming line runs along
  // that row.
  player.y = 15.0f;
  player.collisionWidth = 10.0f;
  player.collisionHeight = 10.0f;
  scene.pollMouse(190, 20);
  renderFrame();
  EXPECT_EQ(pixel(45, 45), RED);
  EXPECT_TRUE(anyPixelIs(0, 0, 30, 16, BLUE));
  EXPECT_TRUE(anyPixelIs(0, 0, 30, 16, GREEN));
  EXPECT_EQ(pixel(10, 25), GREEN);
  // On the line, over the green square: the line is blended over the GUI and the text, so it is
  // drawn last.
  EXPECT_TRUE(pixelNear(pixel(20, 20), 0xFF808405, 3));
  // The GUI square hides the world square beneath it everywhere.
  EXPECT_FALSE(anyPixelIs(0, 0, 30, 30, RED));
}

// The aiming line only appears while the game is in progress, and the panel states hide it.
TEST_F(RendererTest, AimLineRunsFromOneToFourAndAHalfWidthsTowardsTheCursor) {
  SpriteProperties& player = scene.sprites().getPlayer().getProperties();
  player.x = 40.0f;
  player.y = 45.0f;
  player.collisionWidth = 10.0f;
  player.collisionHeight = 10.0f;
  viewport().setViewportX(10);
  viewport().setViewportY(20);
  // Centre on screen (35, 30); the line covers x from 45 to 80 on row 30, in play only.
  scene.pollMouse(190, 30);
  renderFrame();
  EXPECT_EQ(pixel(60, 30), BACKGROUND);  // the main menu
  scene.game().getStateManager()->setCurrentState(GS_GAME_IN_PROGRESS);
  renderFrame();
  // The line's colour blended over the background: red 176, green and blue 53.
  const uint32_t blended = 0xFF000000u | (176u << 16) | (53u << 8) | 53u;
  // Samples every third pixel from 46 to 79, inside both ends of the line.
  for (int x = 46; x <= 79; x += 3) EXPECT_TRUE(pixelNear(pixel(x, 30), blended, 3)) << x;
  EXPECT_EQ(pixel(43, 30), BACKGROUND);
  EXPECT_EQ(pixel(82, 30), BACKGROUND);
  // Two rows below the line: it is thinner than that.
  EXPECT_EQ(pixel(60, 32), BACKGROUND);
  // A panel over the level hides it (the panels' own pictures are checked with the shipped game).
  for (GameState panel : {GS_PAUSED, GS_GAME_OVER, GS_OBJECTIVE, GS_GAME_END}) {
    scene.game().getStateManager()->setCurrentState(panel);
    renderFrame();
    // The rectangle holds the part of the line that was drawn in play.
    EXPECT_TRUE(allPixelsAre(40, 28, 50, 5, BACKGROUND)) << panel;
  }
}

TEST_F(RendererTest, FadingEntryLosesTwoAlphaPerFrameAndStopsAtZero) {
  const std::wstring text = L"MMMM";
  GameText& gameText = *scene.game().getText();
  // The entry is held by reference across frames, and the renderer changes its alpha in place.
  TextEntry& entry = gameText.getTextEntry(gameText.addColoredText(&text, 10, 10, 100, 30, {255, 255, 255}));
  entry.alpha = 5;
  renderFrame();
  // Each frame takes 2 from alpha: 5, 3, 1, then 0, where it stays rather than going below.
  EXPECT_EQ(entry.alpha, 3);
  // At alpha 3 the glyphs barely show, so some pixels of the rectangle are still background.
  EXPECT_TRUE(anyPixelIs(10, 10, 100, 30, BACKGROUND));
  EXPECT_FALSE(anyPixelIs(10, 10, 100, 30, WHITE));  // faint, not opaque
  renderFrame();
  EXPECT_EQ(entry.alpha, 1);
  renderFrame();
  EXPECT_EQ(entry.alpha, 0);
  EXPECT_TRUE(allPixelsAre(10, 10, 100, 30, BACKGROUND));
  renderFrame();
  EXPECT_EQ(entry.alpha, 0);
  // A full-opacity entry that does not fade shows its colour exactly.
  entry.alpha = 255;
  // Without fading, alpha stays at 255 from frame to frame.
  entry.fading = false;
  renderFrame();
  EXPECT_EQ(entry.alpha, 255);
  EXPECT_TRUE(anyPixelIs(10, 10, 100, 30, WHITE));
}

TEST_F(RendererTest, FontColourEntryIgnoresFadingAndIsClippedToItsRectangle) {
  scene.graphics().setFontColor({20, 240, 30});
  const std::wstring text = L"MMMMMMMMMM\nMMMMMMMMMM";
  // An entry added without its own colour takes the font colour.
  TextEntry& entry = scene.game().getText()->getTextEntry(scene.game().getText()->addText(&text, 10, 10, 40, 60));
  renderFrame();
  // Two frames: a fading entry would have lost 4 alpha by now.
  renderFrame();
  EXPECT_EQ(entry.alpha, 255);
  // 0xFF14F01E is the font colour (20, 240, 30) exactly.
  EXPECT_TRUE(anyPixelIs(10, 10, 40, 16, 0xFF14F01E));
  // The line break starts a second line below the first.
  EXPECT_TRUE(anyPixelIs(10, 32, 40, 16, 0xFF14F01E));
  // Nothing to the right of the rectangle.
  EXPECT_TRUE(allPixelsAre(50, 0, 100, 80, BACKGROUND));
}

TEST_F(RendererTest, DeviceResetRecoversEverythingUnderTheSameIds) {
  // The debug file is where the reset's messages are written; debugOutput reads it back.
  scene.game().getText()->initDebugFile((scene.scratch().folder() / "DebugOutput.txt").string());
  const uint32_t worldId = loadWorld(scene.scratch().writeImage("w.png", 8, 8, RED));
  const uint32_t guiFirst = loadGUI(scene.scratch().writeImage("g0.png", 8, 8, BLUE));
  const uint32_t guiId = loadGUI(scene.scratch().writeImage("g1.png", 8, 8, GREEN));
  // GUI ids count from 0, so guiId is the second texture, which tells the reloaded ids apart.
  ASSERT_EQ(guiFirst, 0u);
  ASSERT_EQ(guiId, 1u);
  scene.graphics().onDeviceReset();
  renderFrame();  // recovery frame: nothing is drawn, nothing crashes
  // Checks the logged lines for the reset and for the images being loaded again.
  EXPECT_NE(debugOutput().find("\ngraphicsDevice->Reset: FAILED - Reloading GPU images"), std::string::npos);
  EXPECT_NE(debugOutput().find("SUCCEEDED\nD3DXCreateSprite(): SUCCEEDED"), std::string::npos);
  ASSERT_NE(scene.graphics().getRenderer(), nullptr);
  world().addRenderItem(worldId, 10, 10, 0, 255, 8, 8);
  gui().addRenderItem(guiId, 30, 10, 0, 255, 8, 8);
  // The same ids drawn after the reset show the same images, so reloading kept each id with its
  // picture.
  renderFrame();
  EXPECT_EQ(pixel(14, 14), RED);
  EXPECT_EQ(pixel(34, 14), GREEN);
}

// Once shut down, capturing gives nothing, drawing returns without drawing, and a screenshot
// fails.
TEST_F(RendererTest, AfterShutdownFramesDrawNothingAndDoNotCrash) {
  world().addRenderItem(loadWorld(scene.scratch().writeImage("w.png", 8, 8, RED)), 0, 0, 0, 255, 8, 8);
  scene.graphics().shutdown();
  EXPECT_EQ(scene.graphics().captureFrame(), nullptr);
  scene.graphics().renderGame(scene.game().getViewport());
  EXPECT_FALSE(scene.graphics().saveScreenshot((scene.scratch().folder() / "none.png").string()));
}

// The saved file has the screen's size and the drawn frame's pixels.
TEST_F(RendererTest, ScreenshotWritesTheBackBufferAsPNG) {
  gui().addRenderItem(loadGUI(scene.scratch().writeImage("red.png", 8, 8, RED)), 10, 10, 0, 255, 8, 8);
  renderFrame();
  const std::string path = (scene.scratch().folder() / "shot.png").string();
  ASSERT_TRUE(scene.graphics().saveScreenshot(path));
  const std::optional<Pixels> saved = Pixels::load(path);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width(), WIDTH);
  EXPECT_EQ(saved->height(), HEIGHT);
  EXPECT_EQ(saved->at(12, 12), RED);
  EXPECT_EQ(saved->at(30, 30), BACKGROUND);
}

}  // namespace
