#pragma once

#include <cstdint>
#include <vector>

// Which parts of the screen are already hidden under opaque images drawn later, in square cells
// of CELL_SIZE pixels. Filled from the last image drawn to the first, it tells whether an image
// would be painted over entirely, so it need not be drawn. Conservative: a cell counts as covered
// only when one opaque image covers all of it, so a false "hidden" never happens.
class OcclusionMask {
 public:
  static constexpr int32_t CELL_SIZE = 16;  // pixels

  // Empties the mask for a screen of the given size in pixels; allocates only when it grows.
  void reset(int32_t screenWidth, int32_t screenHeight);
  // Whether every on-screen pixel of the rectangle lies in a covered cell (true when none is on
  // the screen at all).
  bool isHidden(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // Marks the cells that lie wholly inside the opaque rectangle.
  void cover(int32_t x, int32_t y, int32_t width, int32_t height);

 private:
  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<uint8_t> covered;  // row after row; 1 covered
};
