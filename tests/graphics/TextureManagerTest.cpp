/*
 * Checks the string table that numbers paths and the SDL texture managers that use it: an id is
 * the position at which a path was first registered, so loading a path again, reloading and
 * deferred decoding all keep it. A failed load returns FAILED_LOAD, reports one line and registers
 * nothing, so later ids are not shifted. The world and GUI managers are reached through the
 * TestEnvironment and number their textures independently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TestEnvironment.h"
#include "graphics/SdlTextureManager.h"
#include "graphics/WStringTable.h"
#include "data/WideText.h"
#include "support/DiagnosticsCapture.h"

namespace {

// Registering a string again returns its first position rather than adding it twice.
TEST(WStringTableTest, IdsAreFirstRegistrationPositionsAndClearStartsAgain) {
  WStringTable table;
  EXPECT_EQ(table.putStringInTable(L"a"), 0u);
  EXPECT_EQ(table.putStringInTable(L"b"), 1u);
  EXPECT_EQ(table.putStringInTable(L"a"), 0u);
  EXPECT_EQ(table.indexOf(L"A"), WStringTable::NOT_FOUND);  // case-sensitive
  EXPECT_FALSE(table.isInTable(L"A"));
  EXPECT_TRUE(table.isInTable(L"b"));
  EXPECT_EQ(table.getStringFromIndex(1), L"b");
  table.clear();
  EXPECT_FALSE(table.isInTable(L"a"));
  // After clear, positions restart at 0, whatever the string held before.
  EXPECT_EQ(table.putStringInTable(L"b"), 0u);
}

class TextureManagerTest : public ::testing::Test {
 protected:
  // The cast reaches members of the SDL manager itself, such as visibleArea and deferred decoding.
  SdlTextureManager& world() { return static_cast<SdlTextureManager&>(*scene.graphics().getWorldTextureManager()); }
  SdlTextureManager& gui() { return static_cast<SdlTextureManager&>(*scene.graphics().getGUITextureManager()); }

  TestEnvironment scene{200, 150};
};

TEST_F(TextureManagerTest, IdsFollowFirstLoadAndRestartAfterClear) {
  const std::wstring a = scene.scratch().writeImage("a.png", 4, 4, 0xFFFF0000);
  const std::wstring b = scene.scratch().writeImage("b.png", 4, 4, 0xFF00FF00);
  EXPECT_EQ(world().loadTexture(a), 0u);
  EXPECT_EQ(world().loadTexture(b), 1u);
  // Loading a path again gives its first id; nothing is loaded twice.
  EXPECT_EQ(world().loadTexture(a), 0u);
  // The two managers count independently.
  EXPECT_EQ(gui().loadTexture(b), 0u);
  world().clearAllTextures();
  // After clearing, id 0 holds no texture until a path is loaded again.
  EXPECT_EQ(world().getTexture(0), nullptr);
  EXPECT_EQ(world().loadTexture(b), 0u);
  EXPECT_NE(world().getTexture(0), nullptr);
}

TEST_F(TextureManagerTest, BadImagesFailWithOneLineAndRegisterNothing) {
  const std::wstring good = scene.scratch().writeImage("good.png", 4, 4, 0xFFFF0000);
  const std::filesystem::path notImage = scene.scratch().folder() / "notes.png";
  // The file has a .png name but text inside, so the image library fails to read it.
  std::ofstream(notImage) << "not an image";
  // A pipe would block the load for ever, and a declared size past the cap would take minutes to
  // decode: both are refused before the image library opens them.
  const std::wstring pipe = scene.scratch().makePipe("pipe.png");
  const std::wstring huge = scene.scratch().writeImageHeader("huge.png", 100000, 100000);
  // Each bad input fails with FAILED_LOAD and one report that starts with its path.
  for (const std::wstring& bad : {std::wstring(L"/nonexistent/missing.png"), notImage.wstring(), pipe, huge}) {
    DiagnosticsCapture diagnostics;
    EXPECT_EQ(world().loadTexture(bad), TextureManager::FAILED_LOAD);
    EXPECT_TRUE(diagnostics.reported({WideText::narrow(bad) + ": image cannot be loaded: "}));
  }
  // None of the four failures took a place in the table, so the good image still gets id 0.
  EXPECT_EQ(world().getPathTable().size(), 0u);
  EXPECT_EQ(world().loadTexture(good), 0u);
  EXPECT_EQ(world().getTexture(TextureManager::FAILED_LOAD), nullptr);
}

// The part of an image that drawing can change: every pixel not fully transparent, the colour
// key's pixels counting as transparent.
TEST_F(TextureManagerTest, TheVisibleAreaHoldsEveryPixelNotFullyTransparent) {
  // The visible area is the bounding box of the pixels that drawing can change; index i in the 6 x
  // 4 image is the pixel at (i % 6, i / 6).
  scene.graphics().setColorKey({255, 0, 255});
  struct Case {
    std::vector<std::pair<int, uint32_t>> pixels;  // index in a 6 x 4 image, ARGB; the rest clear
    SDL_Rect visible;
  };
  // Third case: 7 is (1, 1), 16 is (4, 2) and 11 is (5, 1), boxed by x 1..5 and y 1..2. Fourth: 8
  // is an opaque key pixel, which counts as transparent, but 9 at alpha 0x40 is not keyed, leaving
  // (3, 1). No visible pixels give an empty rectangle.
  const Case cases[] = {
      {{{0, 0xFF102030}}, {0, 0, 1, 1}},
      {{{23, 0x01102030}}, {5, 3, 1, 1}},
      {{{7, 0x80FFFFFF}, {16, 0xFF000000}, {11, 0xFF00FF00}}, {1, 1, 5, 2}},
      {{{8, 0xFFFF00FF}, {9, 0x40FF00FF}}, {3, 1, 1, 1}},
      {{}, {0, 0, 0, 0}},
  };
  // The digit is advanced before each load, giving v1.png to v5.png, so each case writes its own
  // file.
  char name[] = "v0.png";
  for (const Case& c : cases) {
    ++name[1];
    // Alpha 0: fully transparent, so only the listed pixels count.
    std::vector<uint32_t> image(6 * 4, 0x00FFFFFFu);
    for (const auto& [index, argb] : c.pixels) image[static_cast<size_t>(index)] = argb;
    const uint32_t id = world().loadTexture(scene.scratch().writeImage(name, 6, 4, image.data()));
    const SDL_Rect area = world().visibleArea(id);
    EXPECT_TRUE(SDL_RectEquals(&area, &c.visible)) << name << ": " << area.x << " " << area.y << " " << area.w << " " << area.h;
  }
  const uint32_t opaque = world().loadTexture(scene.scratch().writeImage("opaque.png", 6, 4, 0xFF336699));
  const SDL_Rect whole{0, 0, 6, 4};
  const SDL_Rect area = world().visibleArea(opaque);
  EXPECT_TRUE(SDL_RectEquals(&area, &whole));
}

TEST_F(TextureManagerTest, ReloadMakesNewTexturesUnderTheSameIds) {
  const std::wstring z = scene.scratch().writeImage("z.png", 4, 4, 0xFFFF0000);
  const std::wstring a = scene.scratch().writeImage("a.png", 4, 4, 0xFF00FF00);
  ASSERT_EQ(world().loadTexture(z), 0u);
  ASSERT_EQ(world().loadTexture(a), 1u);
  // Reloading keeps every path at its index, adds none, and gives each id a texture again.
  world().reloadAllTextures();
  EXPECT_EQ(world().getPathTable().getStringFromIndex(0), z);
  EXPECT_EQ(world().getPathTable().getStringFromIndex(1), a);
  EXPECT_EQ(world().getPathTable().size(), 2u);
  EXPECT_NE(world().getTexture(0), nullptr);
  EXPECT_NE(world().getTexture(1), nullptr);
}

TEST_F(TextureManagerTest, DeferredImagesKeepTheirIdsAndAreDecodedWhenDrawnOrAsked) {
  const std::wstring red = scene.scratch().writeImage("red.png", 4, 4, 0xFFFF0000);
  const std::wstring green = scene.scratch().writeImage("green.png", 4, 4, 0xFF00FF00);
  // A header that reads well over a body that does not decode.
  const std::wstring broken = scene.scratch().writeImageHeader("broken.png", 4, 4);
  gui().setDecodingDeferred(true);
  {
    DiagnosticsCapture diagnostics;
    // A missing file is reported at load time even with decoding deferred.
    EXPECT_EQ(gui().loadTexture(L"/nonexistent/missing.png"), TextureManager::FAILED_LOAD);
    EXPECT_TRUE(diagnostics.reported({"/nonexistent/missing.png: image cannot be loaded: "}));
  }
  EXPECT_EQ(gui().loadTexture(red), 0u);
  EXPECT_EQ(gui().loadTexture(broken), 1u);
  EXPECT_EQ(gui().loadTexture(green), 2u);
  EXPECT_EQ(gui().loadTexture(red), 0u);
  gui().setDecodingDeferred(false);
  // Turning deferral off does not decode the images that were already deferred.
  for (uint32_t id = 0; id < 3; ++id) EXPECT_EQ(gui().getTexture(id), nullptr) << id;

  // Drawing the red image decodes it, and only it.
  scene.graphics().getGUIRenderList()->addRenderItem(0, 10, 20, 0, 255, 4, 4, 0.0f);
  scene.drawFrame();
  EXPECT_TRUE(scene.screen().all(10, 20, 4, 4, 0xFFFF0000));
  EXPECT_NE(gui().getTexture(0), nullptr);
  // Drawing decoded only the image it needed: the green one is still not decoded.
  EXPECT_EQ(gui().getTexture(2), nullptr);

  DiagnosticsCapture diagnostics;
  // Decodes every image still waiting: the broken one is reported and keeps no texture, and the
  // green one is decoded.
  gui().decodeDeferred();
  EXPECT_TRUE(diagnostics.reported({WideText::narrow(broken) + ": image cannot be loaded: "}));
  EXPECT_EQ(gui().getTexture(1), nullptr);
  ASSERT_NE(gui().getTexture(2), nullptr);
  EXPECT_TRUE(gui().isOpaque(2));
  // Loading with decoding at once again decodes at once.
  EXPECT_EQ(gui().loadTexture(scene.scratch().writeImage("blue.png", 4, 4, 0xFF0000FF)), 3u);
  EXPECT_NE(gui().getTexture(3), nullptr);
}

}  // namespace
