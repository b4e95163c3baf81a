/*
 * Holds one ARGB8888 SDL surface, taken from the renderer's read-back or converted from a loaded
 * image, and reads pixels and rectangles straight from its rows; near is the per-channel
 * comparison that any also uses.
 */
#include "support/Pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <stdexcept>

Pixels Pixels::ofScreen(const SdlGraphics& graphics) {
  SdlGraphics::SurfacePtr frame = graphics.captureFrame();
  if (!frame) throw std::runtime_error("the frame cannot be read back");
  return Pixels(std::move(frame));
}

std::optional<Pixels> Pixels::load(const std::string& path) {
  SdlGraphics::SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return std::nullopt;
  // Loaded files can be in many pixel formats; converting to ARGB8888 lets at read each pixel as
  // one 32-bit word.
  SdlGraphics::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return std::nullopt;
  return Pixels(std::move(argb));
}

bool Pixels::near(uint32_t actual, uint32_t expected, int tolerance) {
  // Alpha, red, green and blue are compared one byte at a time: 0xFF102030 against 0xFF12202E
  // differs by 0, 2, 0 and 2, so it is near at tolerance 2.
  for (int shift : {24, 16, 8, 0}) {
    const int difference = static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

int Pixels::width() const { return surface->w; }

int Pixels::height() const { return surface->h; }

uint32_t Pixels::at(int x, int y) const {
  // Rows can be padded, so the row start uses the pitch in bytes rather than width times four; x
  // and y must lie inside the picture.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

bool Pixels::any(int left, int top, int width, int height, uint32_t argb, int tolerance) const {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (near(at(x, y), argb, tolerance)) return true;
    }
  }
  return false;
}

// Unlike any, every pixel must match the colour exactly, alpha included, with no tolerance.
bool Pixels::all(int left, int top, int width, int height, uint32_t argb) const {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (at(x, y) != argb) return false;
    }
  }
  return true;
}
