#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/SdlGraphics.h"

// A picture as 0xAARRGGBB pixels: what the renderer's back buffer shows, or a PNG file.
class Pixels {
 public:
  // The back buffer as drawn so far; throws when the renderer cannot read it back.
  static Pixels ofScreen(const SdlGraphics& graphics);
  // The image in the file, or nothing when it cannot be loaded.
  static std::optional<Pixels> load(const std::string& path);
  // Whether every channel, alpha included, is within the tolerance (0 to 255).
  static bool near(uint32_t actual, uint32_t expected, int tolerance);

  int width() const;
  int height() const;
  uint32_t at(int x, int y) const;
  // Whether any pixel of the rectangle is near the colour.
  bool any(int left, int top, int width, int height, uint32_t argb, int tolerance = 0) const;
  // Whether every pixel of the rectangle has exactly the colour.
  bool all(int left, int top, int width, int height, uint32_t argb) const;

 private:
  explicit Pixels(SdlGraphics::SurfacePtr argbSurface) : surface(std::move(argbSurface)) {}

  SdlGraphics::SurfacePtr surface;  // ARGB8888
};
