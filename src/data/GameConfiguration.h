#pragma once

#include <cstdint>
#include <string>

#include "data/Colour.h"

// What the game configuration file says: the window, the text font and colours, the viewport.
struct GameConfiguration {
  static constexpr int32_t DEFAULT_FONT_SIZE = 20;  // pixels
  static constexpr int32_t MAX_FONT_SIZE = 200;     // pixels

  std::wstring title;
  std::wstring windowIconPath;  // an image; empty: the desktop's default icon
  bool fullscreen = false;  // only the exact word "true" asks for it
  int32_t screenWidth = 0;  // game pixels
  int32_t screenHeight = 0;
  int32_t textFontSize = DEFAULT_FONT_SIZE;  // pixels, 1 to MAX_FONT_SIZE
  Colour fontColour;  // channels 0..255, as the key's
  Colour colourKey;  // pixels of exactly this colour are drawn transparent
  int32_t viewportOffsetX = 0;  // game pixels left of and above the world view
  int32_t viewportOffsetY = 0;
};

// Reads the game configuration. A missing TEXT_FONT_SIZE, or one below 1, falls back to the
// default with one line on stderr naming the file, one above MAX_FONT_SIZE is held to it (one line); a missing file reads as all defaults (one line). Every
// other number is held to its range (ValueRanges) with one line naming the file and the key: the
// screen size to 0..MAX_SCREEN_SIZE, colours to 0..255, the viewport offsets to 0..the screen size.
GameConfiguration parseGameConfiguration(const std::wstring& fileName);

// Whether the game configuration exists and has a usable screen size; one line on stderr naming
// the file when not. Says nothing about the other keys: the game's load reports those.
bool isUsableGameConfiguration(const std::wstring& fileName);
