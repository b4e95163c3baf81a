#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct _TTF_Font;

// The glyphs of one font, each rendered by SDL_ttf once, when first needed, and kept as coverage
// (0 to 255 per pixel). A text is laid out from them as SDL_ttf lays out a monospaced text that
// breaks lines only at line breaks, pixel for pixel, so a text that changes (a number counting
// down) costs no font rendering. Characters are the game's wide characters, one byte each.
class SdlGlyphAtlas {
 public:
  struct Size {
    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels
  };

  // The font is not owned and outlives the atlas. Room for every glyph is taken here, once.
  explicit SdlGlyphAtlas(_TTF_Font& font);

  // The text's size in pixels, as SDL_ttf would render it.
  Size measure(const std::wstring& text);
  // Adds the text's coverage, its top-left at (left, top), into a buffer of rows of `stride`
  // bytes, keeping the larger value where glyphs overlap; only columns left of clipWidth and rows
  // above clipHeight are written.
  void draw(const std::wstring& text, uint8_t* coverage, int32_t stride, int32_t clipWidth, int32_t clipHeight,
            int32_t left, int32_t top);

 private:
  struct Glyph {
    bool rendered = false;
    int32_t left = 0;     // pixels from the pen position to the bitmap's left edge
    int32_t width = 0;    // of the bitmap, pixels
    int32_t height = 0;
    int32_t advance = 0;  // pixels the pen moves on
  };
  static constexpr int32_t CODES = 256;

  const Glyph& glyph(wchar_t character);
  const uint8_t* cell(uint8_t code) const;
  // Calls place(glyph, code, penX, lineTop) for every glyph of the text, in order.
  template <typename Place>
  void layOut(const std::wstring& text, Place place);

  _TTF_Font& font;
  int32_t cellWidth = 0;   // pixels, room for the widest glyph
  int32_t cellHeight = 0;  // pixels, the font's height
  int32_t lineSkip = 0;    // pixels from one line's top to the next
  std::array<Glyph, CODES> glyphs{};
  std::vector<uint8_t> cells;  // CODES cells of cellWidth x cellHeight, row after row
};
