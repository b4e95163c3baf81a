/*
 * Keeps each font glyph as a fixed-size coverage cell, rendered through SDL_ttf only the first
 * time its code is asked for. The constructor sizes one cell per byte code from the font's metrics
 * and allocates all cells at once. layOut walks the text, moving the pen by each glyph's advance
 * and down by lineSkip at line breaks. It hands each glyph's place to measure, which keeps the
 * widest extent and the last line's top, or to draw, which merges clipped cells into a caller's
 * buffer.
 */
#include "graphics/SdlGlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

namespace {
constexpr int32_t CELL_SPARE = 8;  // pixels beyond two advances, for the widest overhang
}

SdlGlyphAtlas::SdlGlyphAtlas(_TTF_Font& ttfFont) : font(ttfFont) {
  int advance = 0;
  TTF_GlyphMetrics32(&font, 'M', nullptr, nullptr, nullptr, nullptr, &advance);
  // Two advances of 'M' plus the spare: an advance of 10 gives cells 28 pixels wide. A wider
  // bitmap is cut at the cell's edge.
  cellWidth = 2 * advance + CELL_SPARE;
  cellHeight = TTF_FontHeight(&font);
  lineSkip = TTF_FontLineSkip(&font);
  // Coverage stays zero until a glyph is rendered into its cell.
  cells.assign(static_cast<size_t>(CODES) * static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight), 0);
}

const uint8_t* SdlGlyphAtlas::cell(uint8_t code) const {
  return cells.data() + static_cast<size_t>(code) * static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight);
}

const SdlGlyphAtlas::Glyph& SdlGlyphAtlas::glyph(wchar_t character) {
  // Only the low byte picks the cell, so characters 0x41 and 0x141 share one glyph.
  const auto code = static_cast<uint8_t>(static_cast<unsigned>(character) & 0xFF);
  Glyph& made = glyphs[code];
  if (made.rendered) return made;
  // Set before rendering, so a code SDL_ttf cannot render is not tried again on later calls.
  made.rendered = true;
  int minX = 0;
  TTF_GlyphMetrics32(&font, code, &minX, nullptr, nullptr, nullptr, &made.advance);
  // SDL_ttf renders a glyph on a surface whose left edge is the pen, or the bitmap's edge where
  // that lies left of the pen.
  made.left = std::min(0, minX);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(&font, code, SDL_Color{255, 255, 255, 255});
  if (!surface) return made;  // no glyph: the pen still moves on
  // Clipped to the cell, so the copy below never writes into the next code's cell.
  made.width = std::min(surface->w, cellWidth);
  made.height = std::min(surface->h, cellHeight);
  auto* into = const_cast<uint8_t*>(cell(code));
  for (int32_t row = 0; row < made.height; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch);
    // The glyph is rendered white, so the top (alpha) byte of each ARGB pixel alone carries its
    // coverage.
    for (int32_t column = 0; column < made.width; ++column) into[row * cellWidth + column] = static_cast<uint8_t>(pixels[column] >> 24);
  }
  SDL_FreeSurface(surface);
  return made;
}

template <typename Place>
void SdlGlyphAtlas::layOut(const std::wstring& text, Place place) {
  // Both are relative to the text's top-left.
  int32_t pen = 0;
  int32_t top = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A line break ending the text starts no further line.
    if (text[i] == L'\n') {
      if (i + 1 < text.size()) {
        pen = 0;
        top += lineSkip;
      }
      continue;
    }
    const Glyph& shape = glyph(text[i]);
    place(shape, static_cast<uint8_t>(static_cast<unsigned>(text[i]) & 0xFF), pen, top);
    pen += shape.advance;
  }
}

SdlGlyphAtlas::Size SdlGlyphAtlas::measure(const std::wstring& text) {
  Size size;
  // An empty text measures 0 by 0 rather than one line's height.
  if (text.empty()) return size;
  int32_t lastTop = 0;
  layOut(text, [&size, &lastTop](const Glyph& shape, uint8_t, int32_t pen, int32_t top) {
    // left + max(width, advance - left) is the larger of the bitmap's end and the advance. With
    // left -2, width 9 and advance 8, that is max(7, 8), so the glyph reaches pen + 8.
    size.width = std::max(size.width, pen + shape.left + std::max(shape.width, shape.advance - shape.left));
    lastTop = top;
  });
  // Each line after the first adds lineSkip; the last adds the full font height.
  size.height = lastTop + cellHeight;
  return size;
}

void SdlGlyphAtlas::draw(const std::wstring& text, uint8_t* coverage, int32_t stride, int32_t clipWidth,
                         int32_t clipHeight, int32_t left, int32_t top) {
  layOut(text, [&](const Glyph& shape, uint8_t code, int32_t pen, int32_t lineTop) {
    const uint8_t* from = cell(code);
    const int32_t x0 = left + pen + shape.left;
    const int32_t y0 = top + lineTop;
    // Starting at -y0 and -x0 skips rows and columns above or left of the buffer; clipHeight and
    // clipWidth stop the rest.
    for (int32_t row = std::max(0, -y0); row < shape.height && y0 + row < clipHeight; ++row) {
      uint8_t* into = coverage + static_cast<std::ptrdiff_t>(y0 + row) * stride;
      for (int32_t column = std::max(0, -x0); column < shape.width && x0 + column < clipWidth; ++column) {
        // The maximum keeps a glyph that overhangs its neighbour (negative left) from wiping out
        // that neighbour's coverage.
        into[x0 + column] = std::max(into[x0 + column], from[row * cellWidth + column]);
      }
    }
  });
}
