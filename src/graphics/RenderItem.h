#pragma once

#include <cstdint>

// One thing to draw. World items are in pixels relative to the viewport's top-left corner, GUI
// items in client-area pixels.
struct RenderItem {
  // A texture id that names no image: on the GUI list, a width x height rectangle filled with the
  // tint colour at the item's alpha (a backdrop, a screen-edge band).
  static constexpr uint32_t SOLID = 0xFFFFFFFE;
  static constexpr uint32_t NO_TINT = 0xFFFFFF;

  uint32_t textureId = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;       // carried along; items are drawn in the order added
  int32_t alpha = 255;  // 255 opaque, 0 invisible; clamped to 0..255 when drawn
  int32_t width = 0;
  int32_t height = 0;
  float rotationInRadians = 0.0f;  // about the item's centre
  uint32_t tint = NO_TINT;  // 0xRRGGBB multiplied into the image's colours; white leaves them
  bool additive = false;    // added onto what is under it (a flash) instead of blended over it
};
