#include "graphics/SdlTurnedImage.h"

#include <SDL.h>

#include <string_view>

namespace {
// Pixels a side made room for at the start: a 64-pixel image turned by any angle fits.
constexpr int FIRST_ROOM = 96;
constexpr int ONE = 1 << 16;  // 1.0 in 16.16 fixed point

double smaller(double a, double b) { return a < b ? a : b; }
double larger(double a, double b) { return a > b ? a : b; }
}  // namespace

SdlTurnedImage::SdlTurnedImage() { turned.reserve(size_t{FIRST_ROOM} * FIRST_ROOM); }

bool SdlTurnedImage::handles(SDL_Renderer& renderer, SDL_Texture& texture, const SDL_Rect& source,
                             const SDL_Rect& target, double degrees) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::string_view(info.name) != "software") return false;
  // SDL copies a whole number of quarter turns on a path of its own, which is left to it: no
  // angle in radians of float precision but 0 comes to one.
  if (static_cast<int>(degrees / 90) == degrees / 90) return false;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  SDL_RenderGetScale(&renderer, &scaleX, &scaleY);
  SDL_ScaleMode scaling = SDL_ScaleModeLinear;
  return scaleX == 1.0f && scaleY == 1.0f && SDL_GetTextureScaleMode(&texture, &scaling) == 0 &&
         scaling == SDL_ScaleModeNearest && source.w > 0 && source.h > 0 && source.w == target.w && source.h == target.h;
}

int SdlTurnedImage::draw(SdlStagingTextures& staging, const SDL_Surface& pixels, const SDL_Rect& source,
                         const SDL_Rect& target, double degrees, SDL_FPoint centre,
                         const SdlStagingTextures::Drawing& drawing) {
  const SDL_Point size{source.w, source.h};
  const Turn turn = turnOf(size, degrees, centre);
  if (turn.box.w <= 0 || turn.box.h <= 0) return 0;
  turned.assign(static_cast<size_t>(turn.box.w) * static_cast<size_t>(turn.box.h), 0);
  const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) +
                                                       source.y * pixels.pitch) + source.x;
  turnToNearest(from, pixels.pitch, size, turn, centre);
  // SDL turns every image as ARGB8888, an opaque one too.
  SdlStagingTextures::Drawing turnedDrawing = drawing;
  turnedDrawing.withAlpha = true;
  const SDL_Rect at{target.x + turn.box.x, target.y + turn.box.y, turn.box.w, turn.box.h};
  return staging.draw(turned.data(), turn.box.w * static_cast<int>(sizeof(uint32_t)), SDL_Point{turn.box.w, turn.box.h},
                      turnedDrawing, at);
}

// The corners' pixel centres turned, in double precision and in the order SDL takes them, so
// that the box and the steps are SDL's to the last bit.
SdlTurnedImage::Turn SdlTurnedImage::turnOf(SDL_Point size, double degrees, SDL_FPoint centre) {
  const double radians = degrees * (M_PI / 180.0);
  const double sine = SDL_sin(radians);
  const double cosine = SDL_cos(radians);
  const auto turnPoint = [&](double x, double y, double& toX, double& toY) {
    x -= centre.x;
    y -= centre.y;
    toX = cosine * x - sine * y + centre.x;
    toY = sine * x + cosine * y + centre.y;
  };
  double x[4];
  double y[4];
  turnPoint(0.5, 0.5, x[0], y[0]);
  turnPoint(size.x - 0.5, 0.5, x[1], y[1]);
  turnPoint(0.5, size.y - 0.5, x[2], y[2]);
  turnPoint(size.x - 0.5, size.y - 0.5, x[3], y[3]);
  const auto left = static_cast<int>(SDL_floor(smaller(smaller(x[0], x[1]), smaller(x[2], x[3]))));
  const auto right = static_cast<int>(SDL_ceil(larger(larger(x[0], x[1]), larger(x[2], x[3]))));
  const auto top = static_cast<int>(SDL_floor(smaller(smaller(y[0], y[1]), smaller(y[2], y[3]))));
  const auto bottom = static_cast<int>(SDL_ceil(larger(larger(y[0], y[1]), larger(y[2], y[3]))));
  Turn turn;
  turn.box = SDL_Rect{left, top, right - left, bottom - top};
  // SDL steps through the image the other way round.
  turn.sine = static_cast<int>(-sine * 65536.0);
  turn.cosine = static_cast<int>(cosine * 65536.0);
  return turn;
}

// Each turned pixel takes the image's pixel its centre falls in, stepping in 16.16 fixed point
// from each row's first as SDL does; pixels that fall outside the image stay transparent.
void SdlTurnedImage::turnToNearest(const uint32_t* from, int pitch, SDL_Point size, const Turn& turn, SDL_FPoint centre) {
  const int centreX = static_cast<int>(centre.x * 65536.0);
  const int centreY = static_cast<int>(centre.y * 65536.0);
  uint32_t* to = turned.data();
  for (int y = 0; y < turn.box.h; ++y) {
    const double fromX = turn.box.x + 0.5 - centre.x;
    const double fromY = turn.box.y + y + 0.5 - centre.y;
    auto stepX = static_cast<int>((turn.cosine * fromX - turn.sine * fromY) + centreX - ONE / 2);
    auto stepY = static_cast<int>((turn.sine * fromX + turn.cosine * fromY) + centreY - ONE / 2);
    for (int x = 0; x < turn.box.w; ++x, ++to) {
      const int column = stepX >> 16;
      const int row = stepY >> 16;
      if (static_cast<unsigned>(column) < static_cast<unsigned>(size.x) && static_cast<unsigned>(row) < static_cast<unsigned>(size.y)) {
        *to = *reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from + column) + row * pitch);
      }
      stepX += turn.cosine;
      stepY += turn.sine;
    }
  }
}
