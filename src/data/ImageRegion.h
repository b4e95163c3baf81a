#pragma once

#include <cstdint>

// A rectangle of an image in its own pixels: one tile of a tileset image that the loader cuts into
// a texture of its own. Zero width or height stands for the whole image.
struct ImageRegion {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool isWhole() const { return width <= 0 || height <= 0; }
  bool operator==(const ImageRegion&) const = default;
};
