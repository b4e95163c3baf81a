/*
 * Builds outlined text pixels from glyph coverage. For each pixel, the glyph's own coverage is the
 * fill, and the coverage of its four neighbours gives the outline. The colour and alpha are those
 * of the fill laid over the outline.
 */
#include "graphics/OutlinedText.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {
// The coverage at (x, y) as a fraction; 0 outside the buffer.
float coverageAt(const uint8_t* coverage, int32_t width, int32_t height, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return static_cast<float>(coverage[static_cast<std::ptrdiff_t>(y) * width + x]) / 255.0f;
}

uint32_t mix(uint32_t fill, float fillAlpha, float outlineAlpha, float alpha) {
  // The fill's channel and the outline's SHADE are weighted by their visible shares and divided by
  // the total alpha, so the channel comes out unpremultiplied.
  const float value = (static_cast<float>(fill) * fillAlpha + OutlinedText::SHADE * outlineAlpha * (1.0f - fillAlpha)) / alpha;
  return static_cast<uint32_t>(std::lround(value));
}
}  // namespace

void OutlinedText::compose(const uint8_t* coverage, int32_t width, int32_t height, uint32_t rgb, uint32_t* pixels) {
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const float fill = coverageAt(coverage, width, height, x, y);
      // Each copy of the outline lets through what the ones before it left.
      float through = 1.0f;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        // Two neighbours at half coverage give through = 0.5 × 0.5 = 0.25, and so an outline of
        // 0.75.
        through *= 1.0f - coverageAt(coverage, width, height, x - dx, y - dy);
      }
      const float outline = 1.0f - through;
      // Fill over outline: fill 0.5 and outline 0.75 give alpha 0.5 + 0.75 × 0.5 = 0.875.
      const float alpha = fill + outline * (1.0f - fill);
      uint32_t& pixel = pixels[static_cast<std::ptrdiff_t>(y) * width + x];
      if (alpha <= 0.0f) {
        // A fully transparent pixel becomes 0, which also keeps mix from dividing by a zero alpha.
        pixel = 0;
        continue;
      }
      pixel = static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24 | mix((rgb >> 16) & 0xFF, fill, outline, alpha) << 16 |
              mix((rgb >> 8) & 0xFF, fill, outline, alpha) << 8 | mix(rgb & 0xFF, fill, outline, alpha);
    }
  }
}
