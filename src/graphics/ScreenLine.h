#pragma once

#include <cstdint>

#include "data/Colour.h"

// A straight line drawn over everything else in a frame, in screen pixels; blended.
struct ScreenLine {
  bool shown = false;  // nothing is drawn while false
  float startX = 0.0f;
  float startY = 0.0f;
  float endX = 0.0f;
  float endY = 0.0f;
  Colour colour;  // channels 0..255
  uint8_t alpha = 0;
};
