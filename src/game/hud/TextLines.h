#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Colour.h"

class GameText;

// A block of lines of text at a fixed place, drawn in the small (20-pixel) font: the strings are
// owned here and built in place, so a line that stays the same costs the renderer nothing and a
// frame allocates nothing. An empty line draws nothing. The game text is not owned and outlives
// the lines.
class TextLines {
 public:
  static constexpr int32_t ROOM = 80;  // characters a line keeps room for

  // Count lines of the given height (pixels), the first at (x, y), each as wide as width.
  TextLines(GameText& text, int32_t count, int32_t x, int32_t y, int32_t width, int32_t lineHeight);

  int32_t count() const { return static_cast<int32_t>(lines.size()); }
  // The line's string, to be written in place.
  std::wstring& line(int32_t index) { return lines[static_cast<size_t>(index)]; }
  const std::wstring& line(int32_t index) const { return lines[static_cast<size_t>(index)]; }
  void setColour(int32_t index, Colour colour);
  // Every line empty.
  void clear();

 private:
  GameText& text;
  std::vector<std::wstring> lines;
  std::vector<size_t> entries;  // the game text entries of the lines
};
