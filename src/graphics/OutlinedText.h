#pragma once

#include <cstdint>

// How every text looks: its glyphs in their colour over a one-pixel dark outline all round (four
// copies of the glyphs, a pixel left, right, up and down), made once into ARGB pixels so that the
// text is then drawn with one copy, faded by one alpha for the whole.
namespace OutlinedText {
constexpr int32_t MARGIN = 1;  // pixels of outline on each side of the glyphs
constexpr uint8_t SHADE = 16;  // the outline's grey level

// From glyph coverage (width x height bytes, row after row, the glyphs MARGIN pixels in from the
// top-left) to width x height ARGB pixels: the glyphs in the colour (0xRRGGBB) laid over the
// outline as blending them one after the other at full opacity would.
void compose(const uint8_t* coverage, int32_t width, int32_t height, uint32_t rgb, uint32_t* pixels);
}  // namespace OutlinedText
