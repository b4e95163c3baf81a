/*
 * Screen rectangles for the HUD. empty() is true for zero or negative width or height, and
 * overlaps() is false whenever either area is empty. joined() returns the other area when this one
 * is empty, so folding boxes into a default area starts from the first box.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// A rectangle of screen pixels, right and bottom excluded.
struct ScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  bool overlaps(const ScreenArea& other) const {
    return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
  }
  ScreenArea joined(const ScreenArea& other) const {
    if (empty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
};
