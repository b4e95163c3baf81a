#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "graphics/RenderList.h"
#include "graphics/SdlCellComposites.h"
#include "graphics/SdlGraphics.h"
#include "graphics/SdlTextureManager.h"
#include "graphics/Viewport.h"
#include "support/LevelScene.h"
#include "support/TestEnvironment.h"
#include "world/SparseLayer.h"
#include "world/World.h"

namespace {

// The first pixel where two frames differ, and how many do; empty when they are the same.
std::string differences(const SDL_Surface& plain, const SDL_Surface& optimised) {
  if (plain.w != optimised.w || plain.h != optimised.h) return "the frames differ in size";
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < plain.h; ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain.pixels) + y * plain.pitch);
    const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(optimised.pixels) + y * optimised.pitch);
    for (int x = 0; x < plain.w; ++x) {
      if (a[x] == b[x]) continue;
      if (count++ == 0) first << "(" << x << ", " << y << ")";
    }
  }
  if (count == 0) return "";
  first << ", " << count << " pixels in all";
  return "pixels differ from " + first.str();
}

// Draws what the lists hold once the plain way and once optimised (with the world's grids drawn
// in batches or not), and compares every pixel.
std::string compareDrawings(SdlGraphics& graphics, Game& game, bool batched = false) {
  const std::vector<RenderItem> world = TestEnvironment::itemsOf(*graphics.getWorldRenderList());
  const std::vector<RenderItem> gui = TestEnvironment::itemsOf(*graphics.getGUIRenderList());
  graphics.setDrawOptimised(false);
  graphics.renderGame(game.getViewport());
  const SdlGraphics::SurfacePtr plain = graphics.captureFrame();
  for (const auto& [list, items] : {std::pair{graphics.getWorldRenderList(), &world}, {graphics.getGUIRenderList(), &gui}}) {
    for (const RenderItem& item : *items) list->addRenderItem(item);
  }
  graphics.setDrawOptimised(true);
  graphics.setBatching(batched);
  graphics.renderGame(game.getViewport());
  const SdlGraphics::SurfacePtr optimised = graphics.captureFrame();
  if (!plain || !optimised) return "a frame cannot be read back";
  return differences(*plain, *optimised);
}

// Opaque tiles under fog cells of every alpha, in an opaque and a see-through fog image, with
// sprites half under them, turned, faded, clipped at the viewport's edges and off the screen,
// and opaque GUI images over it all.
TEST(DrawOptimisation, ASceneOfEveryKindOfItemIsDrawnPixelForPixelTheSame) {
  TestEnvironment scene{200, 150};
  SdlGraphics& graphics = scene.graphics();
  std::vector<uint32_t> spritePixels(20 * 12);
  for (size_t i = 0; i < spritePixels.size(); ++i) {
    spritePixels[i] = (i % 3 == 0 ? 0x00000000u : i % 3 == 1 ? 0x80FF2020u : 0xFF20FF20u) + (i % 7) * 0x10u;
  }
  TextureManager& textures = *graphics.getWorldTextureManager();
  const uint32_t tile = textures.loadTexture(scene.scratch().writeImage("tile.png", 16, 16, 0xFF336699));
  const uint32_t opaqueFog = textures.loadTexture(scene.scratch().writeImage("fog.png", 40, 40, 0xFF101010));
  const uint32_t thinFog = textures.loadTexture(scene.scratch().writeImage("thin.png", 40, 40, 0xC0101010));
  const uint32_t sprite = textures.loadTexture(scene.scratch().writeImage("sprite.png", 20, 12, spritePixels.data()));
  const uint32_t button = graphics.getGUITextureManager()->loadTexture(scene.scratch().writeImage("button.png", 30, 10, 0xFFAA2222));
  scene.game().getViewport().setViewportOffsetX(7);
  scene.game().getViewport().setViewportOffsetY(10);

  for (bool fogIsOpaque : {true, false}) {
    RenderList& world = *graphics.getWorldRenderList();
    for (int32_t y = -10; y < 150; y += 16) {
      for (int32_t x = -7; x < 200; x += 16) world.addRenderItem(tile, x, y, 0, 255, 16, 16);
    }
    world.addRenderItem(sprite, 30, 30, 0, 255, 20, 12);
    world.addRenderItem(sprite, 33, 75, 0, 128, 20, 12);
    world.addRenderItem(sprite, 75, 35, 0, 255, 20, 12, 0.7f);
    world.addRenderItem(sprite, -5, -3, 0, 255, 20, 12);
    world.addRenderItem(tile, 112, 52, 0, 255, 16, 16, 1.2f);
    world.addRenderItem(tile, 190, 140, 0, 255, 16, 16);
    world.addRenderItem(tile, 60, 60, 0, 0, 16, 16);
    world.addRenderItem(tile, 300, 300, 0, 255, 16, 16);
    const int32_t fogAlphas[] = {255, 180, 100, 60, 0};
    for (int32_t column = 0; column < 5; ++column) {
      for (int32_t row = 0; row < 4; ++row) {
        world.addRenderItem(fogIsOpaque ? opaqueFog : thinFog, column * 40 - 3, row * 40 - 5, 0,
                            fogAlphas[(column + 2 * row) % 5], 40, 40);
      }
    }
    world.addRenderItem(sprite, 36, 34, 0, 255, 20, 12);  // over the fog
    graphics.getGUIRenderList()->addRenderItem(button, 150, 5, 0, 255, 30, 10);
    graphics.getGUIRenderList()->addRenderItem(button, 150, 20, 0, 90, 30, 10);
    EXPECT_EQ(compareDrawings(graphics, scene.game()), "") << (fogIsOpaque ? "opaque fog" : "see-through fog");
  }
}

// Images with a fully transparent border of their own width on each side, drawn faded, tinted,
// added, turned, clipped at the viewport's edges by less and by more than their border, and on a
// grid, item by item and in batches; and an image with no pixel to show.
TEST(DrawOptimisation, ImagesWithTransparentBordersAreDrawnPixelForPixelTheSame) {
  TestEnvironment scene{200, 150};
  SdlGraphics& graphics = scene.graphics();
  constexpr int32_t WIDTH = 20;
  constexpr int32_t HEIGHT = 12;
  std::vector<uint32_t> bordered(WIDTH * HEIGHT, 0x00FFFFFFu);
  for (int32_t y = 2; y < HEIGHT - 1; ++y) {
    for (int32_t x = 3; x < WIDTH - 5; ++x) bordered[static_cast<size_t>(y * WIDTH + x)] = (x + y) % 2 ? 0xFFFF2020u : 0x8020FF20u;
  }
  const std::vector<uint32_t> clear(WIDTH * HEIGHT, 0x00FFFFFFu);
  TextureManager& textures = *graphics.getWorldTextureManager();
  const uint32_t ground = textures.loadTexture(scene.scratch().writeImage("ground.png", 16, 16, 0xFF336699));
  const uint32_t sprite = textures.loadTexture(scene.scratch().writeImage("bordered.png", WIDTH, HEIGHT, bordered.data()));
  const uint32_t nothing = textures.loadTexture(scene.scratch().writeImage("clear.png", WIDTH, HEIGHT, clear.data()));
  scene.game().getViewport().setViewportOffsetX(7);
  scene.game().getViewport().setViewportOffsetY(10);
  for (const bool batched : {false, true}) {
    RenderList& world = *graphics.getWorldRenderList();
    for (int32_t y = -10; y < 150; y += 16) {
      for (int32_t x = -7; x < 200; x += 16) world.addRenderItem(ground, x, y, 0, 255, 16, 16);
    }
    for (int32_t cell = 0; cell < 12; ++cell) world.addRenderItem(sprite, 40 + cell % 4 * WIDTH, 60 + cell / 4 * HEIGHT, 0, 200, WIDTH, HEIGHT);
    for (const auto& [x, y] : {std::pair{-2, -1}, {-4, 30}, {-10, -3}, {30, -12}, {-16, -11}, {180, 140}}) {
      world.addRenderItem(sprite, x, y, 0, 255, WIDTH, HEIGHT);
    }
    world.addRenderItem(RenderItem{sprite, 100, 20, 0, 128, WIDTH, HEIGHT, 0.0f, 0x80C0FF, false});
    world.addRenderItem(RenderItem{sprite, 120, 20, 0, 255, WIDTH, HEIGHT, 0.0f, RenderItem::NO_TINT, true});
    world.addRenderItem(sprite, 140, 20, 0, 255, WIDTH, HEIGHT, 0.9f);
    world.addRenderItem(nothing, 60, 100, 0, 255, WIDTH, HEIGHT);
    graphics.getGUIRenderList()->addRenderItem(sprite, 150, 100, 0, 255, WIDTH, HEIGHT);
    EXPECT_EQ(compareDrawings(graphics, scene.game(), batched), "") << (batched ? "in batches" : "item by item");
  }
}

// Turned images over a patterned ground at angles all round, near a quarter turn and barely
// turned, faded, tinted and added, cut by every edge of the screen, of odd sizes, one so large
// turned that it outgrows the staging textures' first room and one an opaque tile.
TEST(DrawOptimisation, TurnedImagesAreDrawnPixelForPixelTheSameAtEveryAngle) {
  TestEnvironment scene{240, 180};
  SdlGraphics& graphics = scene.graphics();
  const auto pattern = [](int32_t width, int32_t height, bool seeThrough) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t alpha = seeThrough ? static_cast<uint32_t>((x * 37 + y * 11) % 256) : 0xFFu;
        pixels[static_cast<size_t>(y * width + x)] = (alpha << 24) + static_cast<uint32_t>(x * 0x090000 + y * 0x0C00 + (x ^ y));
      }
    }
    return pixels;
  };
  TextureManager& textures = *graphics.getWorldTextureManager();
  const uint32_t ground = textures.loadTexture(scene.scratch().writeImage("ground.png", 16, 16, pattern(16, 16, false).data()));
  struct Image {
    uint32_t id;
    int32_t width;
    int32_t height;
  };
  const Image images[] = {
      {textures.loadTexture(scene.scratch().writeImage("odd.png", 7, 5, pattern(7, 5, true).data())), 7, 5},
      {textures.loadTexture(scene.scratch().writeImage("sprite.png", 32, 32, pattern(32, 32, true).data())), 32, 32},
      {textures.loadTexture(scene.scratch().writeImage("long.png", 150, 13, pattern(150, 13, true).data())), 150, 13},
      {textures.loadTexture(scene.scratch().writeImage("opaque.png", 16, 16, pattern(16, 16, false).data())), 16, 16}};
  const float angles[] = {0.0001f, -0.0001f, 0.37f, 1.5707964f, -1.5707964f, 2.2f, 3.1415927f, 4.0f, 4.712389f, -5.5f, 6.2831855f, 9.9f};
  scene.game().getViewport().setViewportOffsetX(3);
  scene.game().getViewport().setViewportOffsetY(5);
  RenderList& world = *graphics.getWorldRenderList();
  for (int32_t y = -5; y < 180; y += 16) {
    for (int32_t x = -3; x < 240; x += 16) world.addRenderItem(ground, x, y, 0, 255, 16, 16);
  }
  int32_t drawn = 0;
  for (const Image& image : images) {
    for (const float angle : angles) {
      const int32_t x = drawn * 37 % 260 - 20;
      const int32_t y = drawn * 23 % 200 - 15;
      const int32_t alpha = drawn % 3 == 0 ? 140 : 255;
      const uint32_t tint = drawn % 4 == 1 ? 0x80C0FFu : RenderItem::NO_TINT;
      world.addRenderItem(RenderItem{image.id, x, y, 0, alpha, image.width, image.height, angle, tint, drawn % 5 == 2});
      ++drawn;
    }
  }
  EXPECT_EQ(compareDrawings(graphics, scene.game()), "");
}

// The aiming line over a patterned ground, drawn point by point from kept points: slanting every
// way, steep and shallow, with ends between pixels and on halves, long and short, level and
// upright, and a point.
TEST(DrawOptimisation, LinesAreDrawnPixelForPixelTheSame) {
  TestEnvironment scene{240, 180};
  SdlGraphics& graphics = scene.graphics();
  const uint32_t ground = graphics.getWorldTextureManager()->loadTexture(scene.scratch().writeImage("ground.png", 16, 16, 0xFF336699));
  const float lines[][4] = {{10.0f, 10.0f, 230.0f, 170.0f}, {230.2f, 5.5f, 3.7f, 160.49f}, {120.5f, 90.5f, 121.5f, 10.5f},
                            {5.0f, 170.0f, 200.0f, 168.0f},  {50.0f, 50.0f, 50.0f, 150.0f}, {20.0f, 30.0f, 180.0f, 30.0f},
                            {77.4f, 66.6f, 77.6f, 66.4f},    {-30.0f, -20.0f, 300.0f, 250.0f}, {100.0f, 100.0f, 108.0f, 103.0f}};
  for (const auto& line : lines) {
    for (int32_t y = 0; y < 180; y += 16) {
      for (int32_t x = 0; x < 240; x += 16) graphics.getWorldRenderList()->addRenderItem(ground, x, y, 0, 255, 16, 16);
    }
    graphics.setOverlayLine(ScreenLine{true, line[0], line[1], line[2], line[3], Colour{250, 200, 40}, 180});
    EXPECT_EQ(compareDrawings(graphics, scene.game()), "") << line[0] << "," << line[1] << " to " << line[2] << "," << line[3];
  }
}

// Two images on one grid, each cell then overlaid, translucent, by the other image: in batches
// the overlays must still come after the tiles they lie on.
TEST(DrawOptimisation, ItemsSharingACellKeepTheirOrderInBatches) {
  TestEnvironment scene{200, 150};
  SdlGraphics& graphics = scene.graphics();
  TextureManager& textures = *graphics.getWorldTextureManager();
  const uint32_t images[] = {textures.loadTexture(scene.scratch().writeImage("a.png", 16, 16, 0xFF336699)),
                             textures.loadTexture(scene.scratch().writeImage("b.png", 16, 16, 0xFFCC8822))};
  RenderList& world = *graphics.getWorldRenderList();
  for (const int32_t alpha : {255, 128}) {
    for (int32_t cell = 0; cell < 40; ++cell) {
      const uint32_t image = images[(cell % 2 == 0) == (alpha == 255) ? 0 : 1];
      world.addRenderItem(image, (cell % 8) * 16, (cell / 8) * 16, 0, alpha, 16, 16);
    }
  }
  EXPECT_EQ(compareDrawings(graphics, scene.game(), true), "");
}

// Blocks of one patterned image, drawn in batches as rectangles of its repeated texture: wider and
// taller than the texture repeats it, clipped at the viewport's left and top edges, with a hole,
// other images and tinted cells in them, an image whose size is no power of two, and translucent
// items over them that must still come after them.
TEST(DrawOptimisation, BlocksOfOneImageAreDrawnFromItsRepeatedTexturePixelForPixelTheSame) {
  TestEnvironment scene{200, 150};
  SdlGraphics& graphics = scene.graphics();
  // Repeated textures are made as images load, where grids are drawn in batches.
  graphics.setBatching(true);
  const auto pattern = [](int32_t width, int32_t height, uint32_t base) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) pixels[static_cast<size_t>(y * width + x)] = base + static_cast<uint32_t>(x * 0x0B + y * 0x0D00);
    }
    return pixels;
  };
  auto& textures = static_cast<SdlTextureManager&>(*graphics.getWorldTextureManager());
  const uint32_t tile = textures.loadTexture(scene.scratch().writeImage("tile.png", 16, 16, pattern(16, 16, 0xFF200000u).data()));
  const uint32_t other = textures.loadTexture(scene.scratch().writeImage("other.png", 16, 16, pattern(16, 16, 0xFF002080u).data()));
  const uint32_t odd = textures.loadTexture(scene.scratch().writeImage("odd.png", 20, 12, pattern(20, 12, 0xFF804000u).data()));
  const uint32_t fog = textures.loadTexture(scene.scratch().writeImage("fog.png", 32, 32, 0xFF101010));
  const SdlTextureManager::Repeated repeated = textures.repeatedTexture(tile);
  ASSERT_NE(repeated.texture, nullptr);
  ASSERT_EQ(repeated.count.x * 16, 128);
  scene.game().getViewport().setViewportOffsetX(7);
  scene.game().getViewport().setViewportOffsetY(10);

  RenderList& world = *graphics.getWorldRenderList();
  for (int32_t row = 0; row < 10; ++row) {
    for (int32_t column = 0; column < 14; ++column) {
      if (row == 4 && column == 5) continue;  // a hole
      const bool otherImage = (row == 2 && column == 3) || (row == 6 && column > 9);
      const uint32_t tint = row == 8 && column % 3 == 0 ? 0xC0FFC0u : RenderItem::NO_TINT;
      world.addRenderItem(RenderItem{otherImage ? other : tile, column * 16 - 7, row * 16 - 10, 0, 255, 16, 16, 0.0f, tint, false});
    }
  }
  for (int32_t row = 0; row < 11; ++row) {
    for (int32_t column = 0; column < 9; ++column) world.addRenderItem(odd, column * 20 - 9, row * 12 + 3, 0, 255, 20, 12);
  }
  for (int32_t cell = 0; cell < 6; ++cell) world.addRenderItem(fog, 20 + cell * 32, 40 + cell % 2 * 32, 0, 180, 32, 32);
  EXPECT_EQ(compareDrawings(graphics, scene.game(), true), "");
}

// Translucent cells of an opaque image over opaque tiles, drawn from their composites: tiles of
// several images in a cell, see-through tiles laid on them (one, two, or one over a hole), cells
// cut by the viewport's edges, a sprite or a tinted tile under a cell, a cell its tiles do not
// fill, and more cells of distinct alphas in one frame than there is
// room to compose (the first rows are composed); over several frames, each with new alphas, and
// again after the images change on disk and are loaded again.
TEST(DrawOptimisation, TranslucentCellsOverTilesAreDrawnFromTheirCompositesPixelForPixelTheSame) {
  TestEnvironment scene{480, 320};
  SdlGraphics& graphics = scene.graphics();
  const auto pattern = [](int32_t size, uint32_t base) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size * size));
    for (int32_t y = 0; y < size; ++y) {
      for (int32_t x = 0; x < size; ++x) pixels[static_cast<size_t>(y * size + x)] = base + static_cast<uint32_t>(x * 0x07 + y * 0x0300);
    }
    return pixels;
  };
  TextureManager& textures = *graphics.getWorldTextureManager();
  // Reeds: a transparent border, and pixels of every opacity inside it.
  std::vector<uint32_t> reeds(16 * 16, 0x00FFFFFFu);
  for (int32_t y = 2; y < 15; ++y) {
    for (int32_t x = 1 + y % 3; x < 13; x += 2) reeds[static_cast<size_t>(y * 16 + x)] = 0x2080A040u + static_cast<uint32_t>(x * y) * 0x03000000u;
  }
  const auto load = [&](uint32_t change) {
    return std::array<uint32_t, 5>{
        textures.loadTexture(scene.scratch().writeImage("a.png", 16, 16, pattern(16, 0xFF200000u + change).data())),
        textures.loadTexture(scene.scratch().writeImage("b.png", 16, 16, pattern(16, 0xFF002080u + change).data())),
        textures.loadTexture(scene.scratch().writeImage("fog.png", 32, 32, pattern(32, 0xFF404040u + change).data())),
        textures.loadTexture(scene.scratch().writeImage("sprite.png", 16, 16, 0x80FFFF00u)),
        textures.loadTexture(scene.scratch().writeImage("reeds.png", 16, 16, reeds.data()))};
  };
  const std::array<uint32_t, 5> images = load(0);
  scene.game().getViewport().setViewportOffsetX(5);
  scene.game().getViewport().setViewportOffsetY(3);
  for (int32_t frame = 0; frame < 4; ++frame) {
    // The last frame draws what the one before did, but with the images changed.
    const int32_t round = std::min(frame, 2);
    if (frame == 3) {
      load(0x10);
      textures.reloadAllTextures();
    }
    RenderList& world = *graphics.getWorldRenderList();
    for (int32_t y = -3; y < 320; y += 16) {
      for (int32_t x = -5; x < 480; x += 16) {
        if ((x == 123 && y == 61) || (x == 299 && y == 93)) continue;  // holes, one filled by a sprite
        const bool tinted = x == 251 && y == 125;
        world.addRenderItem(RenderItem{images[(x / 16 + y / 16 * 3 + round) % 5 == 0 ? 1 : 0], x, y, 0, 255, 16, 16, 0.0f,
                                       tinted ? 0xC0C0FFu : RenderItem::NO_TINT, false});
      }
    }
    for (int32_t y = -3; y < 320; y += 16) {
      for (int32_t x = -5; x < 480; x += 16) {
        const int32_t layers = (x / 16 * 5 + y / 16 + round) % 7 < 2 ? 1 : (x / 16 + y / 16) % 11 == 0 ? 2 : 0;
        for (int32_t layer = 0; layer < layers; ++layer) world.addRenderItem(images[4], x, y, 0, 255, 16, 16);
      }
    }
    world.addRenderItem(images[4], 123, 61, 0, 255, 16, 16);
    world.addRenderItem(images[3], 200, 200, 0, 255, 16, 16);
    world.addRenderItem(images[3], 155, 77, 0, 255, 16, 16);
    world.addRenderItem(images[3], 299, 93, 0, 255, 16, 16);
    for (int32_t row = 0; row < 10; ++row) {
      for (int32_t column = 0; column < 16; ++column) {
        const int32_t alpha = 1 + (column * 15 + row * 7 + round * 31) % 254;
        world.addRenderItem(images[2], column * 32 - 21, row * 32 - 3, 0, alpha, 32, 32);
      }
    }
    EXPECT_EQ(compareDrawings(graphics, scene.game()), "") << "frame " << frame;
  }
}

// Composites are kept for images up to the fog's cell size; a larger one (a level's outsized fog
// image, a slot of that size each) is not composed, and its cells are drawn as before.
TEST(CellComposites, OnlyImagesUpToTheLargestSideAreComposed) {
  TestEnvironment scene{64, 64};
  SDL_Renderer& renderer = *scene.graphics().getRenderer();
  struct Case {
    SDL_Point size;
    bool composed;
  };
  constexpr int side = SdlCellComposites::MAX_SIDE;
  const Case cases[] = {{{side, side}, true}, {{side / 2, side}, true}, {{side + 1, side}, false}, {{side, 4 * side}, false}};
  for (const Case& c : cases) {
    SdlCellComposites composites;
    composites.start(&renderer, true);
    SDL_Texture* tile = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.size.x, c.size.y);
    SDL_Texture* over = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.size.x, c.size.y);
    ASSERT_TRUE(tile && over);
    SdlCellComposites::Recipe recipe;
    recipe.under[0].texture = tile;
    recipe.tile = c.size;
    recipe.over.texture = over;
    recipe.alpha = 128;
    recipe.size = c.size;
    composites.startFrame();
    EXPECT_EQ(composites.composite(recipe) != nullptr, c.composed) << c.size.x << " x " << c.size.y;
    composites.release();
    SDL_DestroyTexture(tile);
    SDL_DestroyTexture(over);
  }
}

// Opaque tiles on a grid scrolled to odd offsets hide the ground under them, but a slit of one
// pixel between them, at any column or row, shows the ground through it, drawn item by item and
// in batches.
TEST(DrawOptimisation, ASlitOfOnePixelBetweenOpaqueTilesShowsTheGroundUnderThem) {
  TestEnvironment scene{200, 150};
  SdlGraphics& graphics = scene.graphics();
  TextureManager& textures = *graphics.getWorldTextureManager();
  const uint32_t ground = textures.loadTexture(scene.scratch().writeImage("ground.png", 50, 50, 0xFFCC2020));
  const uint32_t tile = textures.loadTexture(scene.scratch().writeImage("tile.png", 16, 16, 0xFF336699));
  const uint32_t narrow = textures.loadTexture(scene.scratch().writeImage("narrow.png", 15, 16, 0xFF336699));
  const uint32_t low = textures.loadTexture(scene.scratch().writeImage("low.png", 16, 15, 0xFF336699));
  for (const auto& [slitX, slitY] : {std::pair{62, 9}, {63, 70}, {127, 148}, {128, 0}, {199, 33}, {0, 100}}) {
    RenderList& world = *graphics.getWorldRenderList();
    for (int32_t y = -50; y < 150; y += 50) {
      for (int32_t x = -50; x < 200; x += 50) world.addRenderItem(ground, x + 11, y + 23, 0, 255, 50, 50);
    }
    // The tile left of the slit's column is a pixel narrower, the one above its row a pixel lower.
    for (int32_t y = (slitY + 1) % 16 - 16; y < 150; y += 16) {
      for (int32_t x = (slitX + 1) % 16 - 16; x < 200; x += 16) {
        const bool leftOfSlit = x + 16 == slitX + 1;
        const bool aboveSlit = y + 16 == slitY + 1;
        world.addRenderItem(leftOfSlit ? narrow : aboveSlit ? low : tile, x, y, 0, 255, 16, 16);
      }
    }
    const std::string where = std::to_string(slitX) + ", " + std::to_string(slitY);
    EXPECT_EQ(compareDrawings(graphics, scene.game(), slitX % 2 == 0), "") << where;
  }
}

// Views of each shipped level while it is played, with the fog on screen in every state: never
// seen, seen before, the window's edges and corners, and clear.
void compareShippedLevelViews(bool batched) {
  for (const std::wstring level : {L"Edge of the Moor", L"Ruins of Vex", L"Sunken Causeway"}) {
    LevelScene scene(1024, 768);
    scene.startLevel(level);
    World& world = scene.game().getStateManager()->getWorld();
    for (int32_t frame = 0; frame < 240; ++frame) {
      const bool compared = frame % 80 == 79;
      if (compared) {
        const int32_t alphas[] = {255, 180, 100, 60, 0, 255, 255};
        for (int32_t column = 0; column < world.getFogColumns(); ++column) {
          for (int32_t row = 0; row < world.getFogRows(); ++row) {
            world.fogCellAt(column, row)->alpha = alphas[(column * 3 + row * 5 + frame) % 7];
          }
        }
      }
      scene.runLogic(frame);
      if (compared) {
        EXPECT_EQ(compareDrawings(scene.graphics(), scene.game(), batched), "") << "frame " << frame;
      } else {
        scene.draw();
      }
    }
  }
}

TEST(DrawOptimisation, ShippedLevelViewsAreDrawnPixelForPixelTheSame) { compareShippedLevelViews(false); }

// The tiles and fog cells drawn as triangle lists, image by image, as on OpenGL.
TEST(DrawOptimisation, ShippedLevelViewsAreDrawnPixelForPixelTheSameInBatches) { compareShippedLevelViews(true); }

}  // namespace
