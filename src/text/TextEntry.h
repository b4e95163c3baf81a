#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Colour.h"

// One string on the screen and how it is drawn. Colour 300, 300, 300 means the renderer's font
// colour (and no fading).
struct TextEntry {
  static constexpr Colour FONT_COLOR{300, 300, 300};
  // Characters a text that changes while a level runs keeps room for, so that setting it does not
  // allocate: more than a level's longest title or objective line (the shipped ones are under 100).
  static constexpr size_t ROOM = 256;

  const std::wstring* text = nullptr;  // owned by whoever made the entry; may change any frame
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  Colour colour = FONT_COLOR;
  int32_t alpha = 255;  // a coloured entry is drawn at it (clamped to 0..255)
  bool fading = true;  // a coloured entry loses 2 of alpha per drawn frame
  bool largeFont = false;
};
