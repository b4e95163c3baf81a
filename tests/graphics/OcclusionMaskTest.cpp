#include <gtest/gtest.h>

#include <climits>

#include "graphics/OcclusionMask.h"

namespace {

constexpr int32_t WIDTH = 200;  // not a whole number of 64-pixel words
constexpr int32_t HEIGHT = 90;
constexpr int32_t TILE = 32;

// A grid of tiles scrolled to the given offset, covering the whole screen.
OcclusionMask scrolledGrid(int32_t offsetX, int32_t offsetY) {
  OcclusionMask mask;
  mask.reset(WIDTH, HEIGHT);
  for (int32_t y = offsetY - TILE; y < HEIGHT; y += TILE) {
    for (int32_t x = offsetX - TILE; x < WIDTH; x += TILE) mask.cover(x, y, TILE, TILE);
  }
  return mask;
}

// Tiles on a grid hide what lies under them wherever the view's scrolling puts the grid's lines.
TEST(OcclusionMask, AGridScrolledToAnyOffsetHidesWhatLiesUnderIt) {
  for (const auto& [offsetX, offsetY] : {std::pair{0, 0}, {5, 11}, {17, 31}, {31, 1}}) {
    const OcclusionMask mask = scrolledGrid(offsetX, offsetY);
    EXPECT_TRUE(mask.isHidden(offsetX, offsetY, TILE, TILE)) << offsetX << ", " << offsetY;
    EXPECT_TRUE(mask.isHidden(offsetX - 20, offsetY + 7, 128, 128)) << offsetX << ", " << offsetY;
    EXPECT_TRUE(mask.isHidden(0, 0, WIDTH, HEIGHT)) << offsetX << ", " << offsetY;
  }
}

// One pixel left uncovered, at word boundaries and the screen's edges: only a rectangle over
// that pixel is seen.
TEST(OcclusionMask, ARectangleOverTheOnlyUncoveredPixelIsSeen) {
  for (const auto& [gapX, gapY] : {std::pair{0, 0}, {63, 5}, {64, 40}, {127, 89}, {128, 1}, {199, 45}}) {
    OcclusionMask mask;
    mask.reset(WIDTH, HEIGHT);
    mask.cover(0, 0, gapX, HEIGHT);
    mask.cover(gapX + 1, 0, WIDTH, HEIGHT);
    mask.cover(gapX, 0, 1, gapY);
    mask.cover(gapX, gapY + 1, 1, HEIGHT);
    const std::string where = std::to_string(gapX) + ", " + std::to_string(gapY);
    EXPECT_FALSE(mask.isHidden(gapX, gapY, 1, 1)) << where;
    EXPECT_FALSE(mask.isHidden(gapX - 40, gapY - 3, 41, 4)) << where;
    EXPECT_FALSE(mask.isHidden(gapX, gapY, 70, 70)) << where;
    EXPECT_FALSE(mask.isHidden(-10, -10, WIDTH + 20, HEIGHT + 20)) << where;
    EXPECT_TRUE(mask.isHidden(gapX + 1, gapY, 64, 1)) << where;
    EXPECT_TRUE(mask.isHidden(gapX - 64, gapY, 64, 1)) << where;
    EXPECT_TRUE(mask.isHidden(gapX, gapY + 1, 1, 10)) << where;
  }
}

// Only the on-screen part of a rectangle counts, far-off coordinates included; a new screen
// starts uncovered.
TEST(OcclusionMask, OnlyTheOnScreenPartCountsAndResetUncoversAll) {
  OcclusionMask mask;
  mask.reset(WIDTH, HEIGHT);
  mask.cover(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // ends left of and above the screen
  EXPECT_FALSE(mask.isHidden(0, 0, 1, 1));
  mask.cover(-50, -50, 100, 100);
  EXPECT_TRUE(mask.isHidden(-100, -100, 150, 150));
  EXPECT_FALSE(mask.isHidden(-100, -100, 151, 150));
  EXPECT_TRUE(mask.isHidden(WIDTH, 0, 10, 10));
  EXPECT_TRUE(mask.isHidden(INT_MAX - 5, INT_MAX - 5, 100, 100));
  EXPECT_TRUE(mask.isHidden(10, 10, 0, 5));
  mask.cover(0, 0, INT_MAX, INT_MAX);
  EXPECT_TRUE(mask.isHidden(0, 0, WIDTH, HEIGHT));
  mask.reset(WIDTH, HEIGHT);
  EXPECT_FALSE(mask.isHidden(10, 10, 1, 1));
}

}  // namespace
