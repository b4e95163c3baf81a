#pragma once

#include <cstdint>
#include <string>

class GameGraphics;

// Lays a text out in lines that fit a width, measured by the renderer's own font, so that what is
// drawn is exactly what was measured. Once the strings given have the capacity, nothing is
// allocated.
class TextWrap {
 public:
  // Breaks the text into lines no wider than `width` pixels in the normal or the large font, at
  // spaces (a word wider than a line is broken where it must be), and writes them into `wrapped`
  // joined by line breaks. Returns the number of lines: 0 for a text of nothing but spaces.
  // `line` holds the line being measured.
  static int32_t wrap(GameGraphics& graphics, bool largeFont, const std::wstring& text, int32_t width,
                      std::wstring& wrapped, std::wstring& line);
  // Keeps the first `lines` lines of a wrapped text and ends the last of them with "..." inside
  // the width, for a text that has more lines than there is room for.
  static void cut(GameGraphics& graphics, bool largeFont, int32_t lines, int32_t width, std::wstring& wrapped,
                  std::wstring& line);

 private:
  static bool fits(GameGraphics& graphics, bool largeFont, const std::wstring& line, int32_t width);
  static void endLine(std::wstring& wrapped, std::wstring& line, int32_t& lines);
};
