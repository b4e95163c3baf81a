#include "graphics/SdlLinePoints.h"

#include <SDL.h>

#include <cstdlib>

namespace {
// Points taken room for at the start: a line across a large screen.
constexpr size_t FIRST_ROOM = 4096;

// Whether SDL draws lines point by point: its default, or the hint's "1".
bool drawsByPoints(SDL_Renderer& renderer) {
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  SDL_RenderGetScale(&renderer, &scaleX, &scaleY);
  const char* method = SDL_GetHint(SDL_HINT_RENDER_LINE_METHOD);
  const int chosen = method ? SDL_atoi(method) : 0;
  return scaleX == 1.0f && scaleY == 1.0f && (chosen < 2 || chosen > 3);
}
}  // namespace

SdlLinePoints::SdlLinePoints() { points.reserve(FIRST_ROOM); }

int SdlLinePoints::draw(SDL_Renderer& renderer, SDL_FPoint from, SDL_FPoint to) {
  if (from.x == to.x || from.y == to.y || !drawsByPoints(renderer)) {
    return SDL_RenderDrawLineF(&renderer, from.x, from.y, to.x, to.y);
  }
  walk(SDL_Point{static_cast<int>(SDL_roundf(from.x)), static_cast<int>(SDL_roundf(from.y))},
       SDL_Point{static_cast<int>(SDL_roundf(to.x)), static_cast<int>(SDL_roundf(to.y))});
  return SDL_RenderDrawPointsF(&renderer, points.data(), static_cast<int>(points.size()));
}

// Both ends included; along the longer axis one point a step, the shorter stepping when the
// error term says so, as SDL steps.
void SdlLinePoints::walk(SDL_Point from, SDL_Point to) {
  const int alongX = std::abs(to.x - from.x);
  const int alongY = std::abs(to.y - from.y);
  const bool level = alongX >= alongY;
  const int count = (level ? alongX : alongY) + 1;
  const int shorter = level ? alongY : alongX;
  const int longer = level ? alongX : alongY;
  int error = 2 * shorter - longer;
  const int signX = from.x > to.x ? -1 : 1;
  const int signY = from.y > to.y ? -1 : 1;
  points.clear();
  SDL_Point at = from;
  for (int i = 0; i < count; ++i) {
    points.push_back(SDL_FPoint{static_cast<float>(at.x), static_cast<float>(at.y)});
    if (error < 0) {
      error += 2 * shorter;
      (level ? at.x : at.y) += level ? signX : signY;
    } else {
      error += 2 * (shorter - longer);
      at.x += signX;
      at.y += signY;
    }
  }
}
