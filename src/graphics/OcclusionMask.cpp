#include "graphics/OcclusionMask.h"

#include <algorithm>

namespace {
// The cell holding a pixel coordinate, also for negative ones.
int32_t cellOf(int32_t pixel) {
  return pixel >= 0 ? pixel / OcclusionMask::CELL_SIZE : -((-pixel + OcclusionMask::CELL_SIZE - 1) / OcclusionMask::CELL_SIZE);
}
}  // namespace

void OcclusionMask::reset(int32_t screenWidth, int32_t screenHeight) {
  columns = std::max(0, (screenWidth + CELL_SIZE - 1) / CELL_SIZE);
  rows = std::max(0, (screenHeight + CELL_SIZE - 1) / CELL_SIZE);
  covered.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

bool OcclusionMask::isHidden(int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (width <= 0 || height <= 0) return true;
  // Pixels past the screen's cells are never drawn; a screen not a whole number of cells wide
  // has its last cells partly off screen, and they are covered only when wholly inside an image.
  const int32_t firstColumn = std::max(0, cellOf(x));
  const int32_t lastColumn = std::min(columns - 1, cellOf(x + width - 1));
  const int32_t firstRow = std::max(0, cellOf(y));
  const int32_t lastRow = std::min(rows - 1, cellOf(y + height - 1));
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    const uint8_t* cells = covered.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
    for (int32_t column = firstColumn; column <= lastColumn; ++column) {
      if (!cells[column]) return false;
    }
  }
  return true;
}

void OcclusionMask::cover(int32_t x, int32_t y, int32_t width, int32_t height) {
  // The first cell that starts at or after the left edge, and the last that ends at or before
  // the right one.
  const int32_t firstColumn = std::max(0, cellOf(x + CELL_SIZE - 1));
  const int32_t lastColumn = std::min(columns - 1, cellOf(x + width) - 1);
  const int32_t firstRow = std::max(0, cellOf(y + CELL_SIZE - 1));
  const int32_t lastRow = std::min(rows - 1, cellOf(y + height) - 1);
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    uint8_t* cells = covered.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
    std::fill(cells + firstColumn, cells + std::max(firstColumn, lastColumn + 1), uint8_t{1});
  }
}
