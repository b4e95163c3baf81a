#pragma once

#include <cstdint>
#include <vector>

// Which pixels of the screen are already hidden under opaque images drawn later, to the pixel.
// Filled from the last image drawn to the first, it tells whether an image would be painted over
// entirely, so it need not be drawn. Exact at any position: images on a grid that the view has
// scrolled to any offset hide what lies under them, wherever the grid's lines fall.
class OcclusionMask {
 public:
  // Empties the mask for a screen of the given size in pixels; allocates only when it grows.
  void reset(int32_t screenWidth, int32_t screenHeight);
  // Whether every on-screen pixel of the rectangle is covered (true when none is on the screen).
  bool isHidden(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // Marks the on-screen pixels of the opaque rectangle as covered.
  void cover(int32_t x, int32_t y, int32_t width, int32_t height);

 private:
  // The on-screen part of a rectangle: its rows and, in each row, the words of bits it touches
  // with the bits it has in the first and the last of them.
  struct Area {
    int32_t firstRow = 0;
    int32_t endRow = 0;  // past the last
    int32_t firstWord = 0;
    int32_t lastWord = 0;
    uint64_t firstBits = 0;
    uint64_t lastBits = 0;
    // The area's bits in the given word of a row.
    uint64_t bitsOf(int32_t word) const;
  };
  Area areaOf(int32_t x, int32_t y, int32_t width, int32_t height) const;

  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t wordsPerRow = 0;
  std::vector<uint64_t> covered;  // row after row, a bit a pixel (bit 0 the leftmost); 1 covered
};
