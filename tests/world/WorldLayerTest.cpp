/*
 * Tests how the world's layers are drawn and kept. It checks which tiles of a TiledLayer reach the
 * render list for a viewport and at what screen position, and how a SparseLayer keeps, finds and
 * draws overlay images. It also checks how a Viewport clamps its moves and tests overlap, how the
 * fog of war sets cell alphas around the player, and what World does when unloaded or when the
 * game state is not playing. Render item positions are world pixels minus the viewport's top-left
 * corner; tiles are 32 pixels and fog cells 128.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestEnvironment.h"
#include "graphics/SdlGraphics.h"
#include "world/Physics.h"
#include "app/GameStateManager.h"
#include "graphics/RenderList.h"
#include "sprites/SpriteManager.h"
#include "world/SparseLayer.h"
#include "world/TiledLayer.h"
#include "graphics/Viewport.h"
#include "world/World.h"

namespace {

// Sets position and size only through the four setters. Some tests give it negative positions,
// which stand for the shift that moveViewport gives a world narrower than the view.
Viewport makeViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  Viewport viewport;
  viewport.setViewportX(x);
  viewport.setViewportY(y);
  viewport.setViewportWidth(width);
  viewport.setViewportHeight(height);
  return viewport;
}

// Tiles of 32 pixels whose texture id is their index in the grid.
TiledLayer makeGrid(int32_t columns, int32_t rows, int32_t tilesGiven) {
  // Every item from this layer has z 4, as checked below. Tiles with an even index are collidable
  // and odd ones are not.
  TiledLayer layer(columns, rows, 32, 32, 4, true);
  for (int32_t i = 0; i < tilesGiven; ++i) layer.addTile(Tile{static_cast<uint32_t>(i), i % 2 == 0});
  return layer;
}

TEST(TiledLayer, AddsOnlyTheViewportsColumnAndRowRange) {
  struct Case {
    int32_t columns, rows, vx, vy, vw, vh;
    int32_t firstColumn, lastColumn, firstRow, lastRow;
  };
  // The first column is the near edge over 32: 40 / 32 gives 1. The last is the far edge over 32,
  // clamped to the grid: (40 + 640) / 32 = 21.25 gives 21, and 480 / 32 gives row 15. In the last
  // case 3168 / 32 = 99, and (3168 + 64) / 32 = 101 clamps to 99, so a single tile is drawn.
  const std::vector<Case> cases = {
      // One partly visible column and row past the right and bottom edges.
      {100, 100, 40, 0, 640, 480, 1, 21, 0, 15},
      // Larger than the grid: nothing past the last column and row.
      {10, 10, 0, 0, 800, 600, 0, 9, 0, 9},
      // Shifted right by the narrow-world clamp: a negative first column starts at 0.
      {10, 10, -100, -40, 640, 480, 0, 9, 0, 9},
      {100, 100, 3168, 3168, 64, 64, 99, 99, 99, 99},
  };
  for (const Case& c : cases) {
    TiledLayer layer = makeGrid(c.columns, c.rows, c.columns * c.rows);
    RenderList list(100000);
    layer.addRenderItemsToRenderList(list, makeViewport(c.vx, c.vy, c.vw, c.vh));
    const std::vector<RenderItem> items = TestEnvironment::itemsOf(list);
    // Items come row by row, left to right, so item i sits at column first + i % across and row
    // first + i / across. In the first case that is 21 columns by 16 rows, 336 items.
    const int32_t across = c.lastColumn - c.firstColumn + 1;
    ASSERT_EQ(items.size(), static_cast<size_t>(across * (c.lastRow - c.firstRow + 1))) << c.vx;
    for (size_t i = 0; i < items.size(); ++i) {
      const int32_t column = c.firstColumn + static_cast<int32_t>(i) % across;
      const int32_t row = c.firstRow + static_cast<int32_t>(i) / across;
      // makeGrid set each tile's textureId to its grid index, so the id tells which tile an item
      // came from.
      EXPECT_EQ(items[i].textureId, static_cast<uint32_t>(column + row * c.columns));
      // Item positions are screen pixels: the world position minus the viewport's.
      EXPECT_EQ(items[i].x, column * 32 - c.vx);
      EXPECT_EQ(items[i].y, row * 32 - c.vy);
      EXPECT_EQ(items[i].z, 4);
      EXPECT_EQ(items[i].alpha, 255);
      EXPECT_EQ(items[i].width, 32);
    }
  }
  // The first item is column 1 at world x 32; minus the viewport's 40 that gives -8, so the partly
  // visible column is drawn past the left edge.
  TiledLayer layer = makeGrid(100, 100, 10000);
  RenderList list(1000);
  layer.addRenderItemsToRenderList(list, makeViewport(40, 0, 640, 480));
  list.resetIterator();
  EXPECT_EQ(list.next().x, -8);
}

TEST(TiledLayer, MissingTilesOfAShortGridArePassableAndDrawNothing) {
  // Only indices 0 to 3 of the 9 tiles are given: row 0 and the first tile of row 1.
  TiledLayer layer = makeGrid(3, 3, 4);
  // getTile takes the row first: (1, 0) is index 1 * 3 + 0 = 3.
  EXPECT_EQ(layer.getTile(1, 0).textureId, 3u);
  for (const auto& [row, column] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {2, 0}}) {
    // Cells past the given tiles report texture id 0xFFFFFFFF and are not collidable.
    EXPECT_EQ(layer.getTile(row, column).textureId, 0xFFFFFFFFu);
    EXPECT_FALSE(layer.getTile(row, column).collidable);
  }
  RenderList list(100);
  layer.addRenderItemsToRenderList(list, makeViewport(0, 0, 640, 480));
  const std::vector<RenderItem> items = TestEnvironment::itemsOf(list);
  // An item is still added for every cell in view; the missing ones carry that same id.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[3].textureId, 3u);
  EXPECT_EQ(items[8].textureId, 0xFFFFFFFFu);
}

TEST(TiledLayerDeathTest, TileOutsideTheGridFailsLoudlyInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#else
  TiledLayer layer = makeGrid(3, 3, 9);
  // Column 3 and row 3 are one past the 3 x 3 grid, and -1 is below it. An empty SparseLayer has
  // no image 0.
  EXPECT_DEATH(layer.getTile(0, 3), "");
  EXPECT_DEATH(layer.getTile(3, 0), "");
  EXPECT_DEATH(layer.getTile(-1, 0), "");
  SparseLayer sparse;
  EXPECT_DEATH(sparse.getOverlayImage(0), "");
#endif
}

TEST(SparseLayer, DrawsImagesOverlappingTheViewportInInsertionOrder) {
  SparseLayer layer;
  // Ends exactly at the viewport's left edge (100): outside. One pixel longer: inside.
  layer.addOverlayImage(OverlayImage{1, 68, 30, 2, 200, 32, 32});
  layer.addOverlayImage(OverlayImage{2, 69, 30, 2, 200, 32, 32});
  OverlayImage shown{3, 150, 60, 5, 90, 10, 10};
  // A shown image takes its place in insertion order, so it is drawn after image 2.
  layer.showOverlayImage(shown);
  // This image starts at the right edge, 100 + 640 = 740, so it is outside as well.
  layer.addOverlayImage(OverlayImage{4, 740, 30, 2, 200, 32, 32});
  RenderList list(10);
  layer.addRenderItemsToRenderList(list, makeViewport(100, 50, 640, 480));
  const std::vector<RenderItem> items = TestEnvironment::itemsOf(list);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].textureId, 2u);
  // 69 - 100 = -31 and 30 - 50 = -20.
  EXPECT_EQ(items[0].x, -31);
  EXPECT_EQ(items[0].y, -20);
  EXPECT_EQ(items[1].textureId, 3u);
  EXPECT_EQ(items[1].x, 50);
  EXPECT_EQ(items[1].alpha, 90);
  EXPECT_EQ(items[1].z, 5);
}

// The fog's cells are reached through pointers to the layer's images while the level runs: an
// image stays where it is however many come after it. A shown image is the caller's own.
TEST(SparseLayer, KeepsItsImagesInPlaceAsItGrowsAndShowsAnotherOwnersImageAsItChanges) {
  SparseLayer layer;
  // The marker is the test's own object. The last check shows the layer reads this object rather
  // than a copy.
  OverlayImage marker{9, 0, 0, 0, 255, 32, 32};
  layer.showOverlayImage(marker);
  layer.addOverlayImage(OverlayImage{1, 128, 0, 0, 255, 128, 128});
  // Index 0 is the shown marker, so the first added image is index 1.
  const OverlayImage* first = &layer.getOverlayImage(1);
  for (int32_t cell = 0; cell < 70000; ++cell) layer.addOverlayImage(OverlayImage{2, cell, 0, 0, 255, 128, 128});
  EXPECT_EQ(&layer.getOverlayImage(1), first);
  EXPECT_EQ(first->imageId, 1u);
  // Indices 2 to 70001 hold cells 0 to 69999, so the last one has x 69999.
  EXPECT_EQ(layer.getOverlayImage(70001).x, 69999);
  marker.x = 640;
  // The image added for cell 640 also sits at (640, 0). The marker is found instead because it
  // comes first, and it is found at its new x.
  EXPECT_EQ(layer.findOverlayImageAt(640, 0), &marker);
}

TEST(SparseLayer, FindsTheFirstImageAtAnExactPosition) {
  SparseLayer layer;
  layer.addOverlayImage(OverlayImage{1, 128, 0, 0, 0, 128, 128});
  layer.addOverlayImage(OverlayImage{2, 128, 128, 0, 0, 128, 128});
  layer.addOverlayImage(OverlayImage{3, 128, 128, 0, 0, 128, 128});
  ASSERT_NE(layer.findOverlayImageAt(128, 128), nullptr);
  // Images 2 and 3 share (128, 128); the one added first is returned.
  EXPECT_EQ(layer.findOverlayImageAt(128, 128)->imageId, 2u);
  // The match is on the exact top-left position: (129, 128) lies inside image 2's box yet finds
  // nothing.
  EXPECT_EQ(layer.findOverlayImageAt(129, 128), nullptr);
}

TEST(Viewport, MoveClampsOnePixelShortOfTheRightAndBottomEdges) {
  struct Case {
    int32_t start, delta, worldSize, size, expected;
  };
  // The upper bound is worldSize - size - 1, so 3200 - 800 - 1 = 2399. It is applied after the
  // lower bound of 0, so a world narrower than the view gives 500 - 800 - 1 = -301 and an equal
  // one gives -1.
  const std::vector<Case> cases = {
      {20, -50, 3200, 800, 0},      {2390, 20, 3200, 800, 2399}, {2378, 20, 3200, 800, 2398},
      {2379, 20, 3200, 800, 2399},  {0, 0, 3200, 800, 0},        {100, 0, 500, 800, -301},
      {0, 0, 800, 800, -1},
  };
  for (const Case& c : cases) {
    Viewport viewport = makeViewport(c.start, c.start, c.size, c.size);
    viewport.moveViewport(c.delta, c.delta, c.worldSize, c.worldSize);
    EXPECT_EQ(viewport.getViewportX(), c.expected) << c.start << " + " << c.delta;
    EXPECT_EQ(viewport.getViewportY(), c.expected) << c.start << " + " << c.delta;
  }
  Viewport viewport = makeViewport(2390, 10, 800, 600);
  // Each axis is clamped on its own: x goes from 2410 to 2399 and y from -10 to 0.
  viewport.moveViewport(20, -20, 3200, 3200);
  EXPECT_EQ(viewport.getViewportX(), 2399);
  EXPECT_EQ(viewport.getViewportY(), 0);
}

TEST(Viewport, ARectangleOnlyTouchingAnEdgeIsOutside) {
  // The viewport spans x 100 to 740 and y 200 to 680.
  const Viewport viewport = makeViewport(100, 200, 640, 480);
  // A right edge of 68 + 32 = 100 only touches the left edge; 68.5 gives 100.5, which overlaps.
  EXPECT_FALSE(viewport.areWorldCoordinatesInViewport(68.0f, 250.0f, 32, 32));
  EXPECT_TRUE(viewport.areWorldCoordinatesInViewport(68.5f, 250.0f, 32, 32));
  EXPECT_FALSE(viewport.areWorldCoordinatesInViewport(740.0f, 250.0f, 32, 32));
  EXPECT_TRUE(viewport.areWorldCoordinatesInViewport(739.9f, 250.0f, 32, 32));
  EXPECT_FALSE(viewport.areWorldCoordinatesInViewport(200.0f, 168.0f, 32, 32));
  EXPECT_FALSE(viewport.areWorldCoordinatesInViewport(200.0f, 680.0f, 32, 32));
  // Overlap is enough: a rectangle that holds the whole viewport counts as inside.
  EXPECT_TRUE(viewport.areWorldCoordinatesInViewport(0.0f, 0.0f, 1000, 1000));
}

// Dereferences the found cell, so the position must be exactly a fog cell's top-left corner.
int32_t fogAlphaAt(World& world, int32_t x, int32_t y) { return world.getFogOfWar()->findOverlayImageAt(x, y)->alpha; }

TEST(FogOfWar, ClearsTheThreeByThreeWindowAroundThePlayerAndDimsWhatWasSeen) {
  TestEnvironment test{640, 480};
  // Cells are 128 pixels, 5 across and 4 down, at x 0 to 512 and y 0 to 384.
  test.level().addFog(5, 4);
  // 300 / 128 and 140 / 128 round down to cell (2, 1).
  test.level().setUpPlayer(300.0f, 140.0f);
  World& world = test.world();
  world.updateFogOfWar(test.sprites().getPlayer());
  // The player's cell is (256, 128).
  EXPECT_EQ(fogAlphaAt(world, 256, 128), 0);
  // Cells that share a side with the player's cell get 60.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{128, 128}, {384, 128}, {256, 0}, {256, 256}}) {
    EXPECT_EQ(fogAlphaAt(world, x, y), 60) << x << "," << y;
  }
  // Diagonal cells get 100, and cells outside the three-by-three window keep 255.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{128, 0}, {384, 0}, {128, 256}, {384, 256}}) {
    EXPECT_EQ(fogAlphaAt(world, x, y), 100) << x << "," << y;
  }
  EXPECT_EQ(fogAlphaAt(world, 0, 0), 255);
  EXPECT_EQ(fogAlphaAt(world, 512, 384), 255);

  // The player's cell becomes (0, 0).
  test.sprites().getPlayer().getProperties().setPosition(40.0f, 20.0f);
  world.updateFogOfWar(test.sprites().getPlayer());
  // Cells that were seen but are now outside the window become 180, whether they were the centre
  // (0) or a corner (100). Cells in the new window take the window's values again, and (512, 384),
  // never seen, stays 255.
  EXPECT_EQ(fogAlphaAt(world, 256, 128), 180);
  EXPECT_EQ(fogAlphaAt(world, 384, 256), 180);
  EXPECT_EQ(fogAlphaAt(world, 0, 0), 0);
  EXPECT_EQ(fogAlphaAt(world, 128, 128), 100);
  EXPECT_EQ(fogAlphaAt(world, 128, 0), 60);
  EXPECT_EQ(fogAlphaAt(world, 512, 384), 255);
}

TEST(FogOfWar, APlayerLeftOfTheOriginFindsCellsByFloorAndSkipsMissingOnes) {
  TestEnvironment test{640, 480};
  test.level().addFog(2, 2);
  // x -10 / 128 floors to -1, giving -128; truncating toward zero would give cell 0 instead.
  test.level().setUpPlayer(-10.0f, 10.0f);
  test.world().updateFogOfWar(test.sprites().getPlayer());
  // The player's cell is (-128, 0), outside the grid; only its right neighbour exists here.
  EXPECT_EQ(fogAlphaAt(test.world(), 0, 0), 60);
  // (0, 128) is diagonal to (-128, 0), so it gets 100; (128, 0) is two columns away, so it keeps
  // 255. The missing cells at x -128 are skipped.
  EXPECT_EQ(fogAlphaAt(test.world(), 0, 128), 100);
  EXPECT_EQ(fogAlphaAt(test.world(), 128, 0), 255);
}

TEST(World, UnloadRemovesLayersAndFogAndAnEmptyWorldIsHarmless) {
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(4, 4, [](int32_t, int32_t) { return false; });
  test.level().addFog(1, 1);
  test.level().setUpPlayer(10.0f, 10.0f);
  test.state().setCurrentState(GS_GAME_IN_PROGRESS);
  // The unload happens while a game is in progress.
  test.world().unloadWorld();
  EXPECT_TRUE(test.world().getLayers().empty());
  EXPECT_EQ(test.world().getFogOfWar(), nullptr);
  EXPECT_EQ(test.world().getWorldWidth(), 0);
  // On the emptied world each of these calls adds nothing and must not fail.
  test.world().updateFogOfWar(test.sprites().getPlayer());
  test.world().addLayerRenderItems(test.worldList(), test.viewport());
  test.world().addFogRenderItems(test.worldList(), test.viewport());
  EXPECT_EQ(test.worldList().getSize(), 0);
  // A fog layer without cells is left alone.
  test.world().setFogOfWar(std::make_unique<SparseLayer>(), 0, 0);
  test.world().updateFogOfWar(test.sprites().getPlayer());
  EXPECT_EQ(test.world().getFogOfWar()->getNumberOfOverlayImages(), 0u);
}

TEST(World, DrawsNothingWhileNoLevelIsLoaded) {
  TestEnvironment test{640, 480};
  test.level().addTiledLayer(4, 4, [](int32_t, int32_t) { return false; });
  test.level().addFog(1, 1);
  RenderList& guiList = *test.graphics().getGUIRenderList();
  // In the main menu the world adds nothing, even though a level's layers and fog exist.
  test.state().setCurrentState(GS_MAIN_MENU);
  test.state().addRenderItems(test.worldList(), guiList);
  EXPECT_EQ(test.worldList().getSize(), 0);
  test.state().setCurrentState(GS_PAUSED);
  test.state().addRenderItems(test.worldList(), guiList);
  // A paused game still draws the world: 17 is the 16 tiles of the 4 x 4 layer plus the single fog
  // cell.
  EXPECT_EQ(test.worldList().getSize(), 17);
}

}  // namespace
