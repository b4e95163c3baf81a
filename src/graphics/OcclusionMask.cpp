/*
 * Keeps one bit per screen pixel, packed into 64-bit words row after row. reset() sizes and clears
 * the mask, cover() sets the bits of a rectangle, and isHidden() checks them. Both cover() and
 * isHidden() go through areaOf(), which clips the rectangle to the screen and turns it into a row
 * range and per-word masks.
 */
#include "graphics/OcclusionMask.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
constexpr int32_t WORD_BITS = 64;
constexpr uint64_t ALL_BITS = ~uint64_t{0};
}  // namespace

void OcclusionMask::reset(int32_t width, int32_t height) {
  screenWidth = std::max(0, width);
  screenHeight = std::max(0, height);
  // Rounded up: a 100-pixel row takes 2 words, the second using only its low 36 bits.
  wordsPerRow = (screenWidth + WORD_BITS - 1) / WORD_BITS;
  // assign keeps the vector's storage when the new size fits, so only growth allocates.
  covered.assign(static_cast<size_t>(wordsPerRow) * static_cast<size_t>(screenHeight), 0);
}

uint64_t OcclusionMask::Area::bitsOf(int32_t word) const {
  uint64_t bits = ALL_BITS;
  if (word == firstWord) bits &= firstBits;
  // When the area lies within one word, both masks apply and only the bits from left to right - 1
  // remain.
  if (word == lastWord) bits &= lastBits;
  return bits;
}

OcclusionMask::Area OcclusionMask::areaOf(int32_t x, int32_t y, int32_t width, int32_t height) const {
  Area area;
  // In 64 bits, so that a rectangle far off the screen cannot overflow.
  const auto clip = [](int32_t from, int32_t size, int32_t limit) {
    return std::pair(static_cast<int32_t>(std::clamp<int64_t>(from, 0, limit)),
                     static_cast<int32_t>(std::clamp<int64_t>(int64_t{from} + std::max(0, size), 0, limit)));
  };
  const auto [left, right] = clip(x, width, screenWidth);
  std::tie(area.firstRow, area.endRow) = clip(y, height, screenHeight);
  if (right <= left) {
    // No pixel is on screen: an empty row range makes both loops run zero times, so isHidden
    // returns true and cover changes nothing.
    area.endRow = area.firstRow;
    return area;
  }
  area.firstWord = left / WORD_BITS;
  area.lastWord = (right - 1) / WORD_BITS;
  // For left 70 and right 130: firstWord is 1 and keeps bits 6 and up; lastWord is 2 and keeps
  // bits 0 and 1, since 129 % 64 is 1 and the shift is 62.
  area.firstBits = ALL_BITS << (left % WORD_BITS);
  area.lastBits = ALL_BITS >> (WORD_BITS - 1 - (right - 1) % WORD_BITS);
  return area;
}

bool OcclusionMask::isHidden(int32_t x, int32_t y, int32_t width, int32_t height) const {
  const Area area = areaOf(x, y, width, height);
  for (int32_t row = area.firstRow; row < area.endRow; ++row) {
    const uint64_t* words = covered.data() + static_cast<size_t>(row) * static_cast<size_t>(wordsPerRow);
    for (int32_t word = area.firstWord; word <= area.lastWord; ++word) {
      const uint64_t bits = area.bitsOf(word);
      // Any bit of the area missing in this word means a pixel still shows, so the check stops
      // early.
      if ((words[word] & bits) != bits) return false;
    }
  }
  return true;
}

void OcclusionMask::cover(int32_t x, int32_t y, int32_t width, int32_t height) {
  const Area area = areaOf(x, y, width, height);
  for (int32_t row = area.firstRow; row < area.endRow; ++row) {
    uint64_t* words = covered.data() + static_cast<size_t>(row) * static_cast<size_t>(wordsPerRow);
    for (int32_t word = area.firstWord; word <= area.lastWord; ++word) words[word] |= area.bitsOf(word);
  }
}
