#pragma once

#include <SDL_rect.h>

#include <vector>

struct SDL_Renderer;

// A slanting line drawn as SDL's renderers draw one, point by point along its Bresenham walk
// between the rounded ends, from points kept between frames: SDL takes room for the points on
// the heap for every line longer than 15 pixels (the aiming line, every frame). Lines SDL draws
// another way (upright or level ones, another line method chosen by hint, a scaled renderer) are
// left to it.
class SdlLinePoints {
 public:
  SdlLinePoints();
  // Draws the line in the renderer's colour and blend mode; SDL's result (0, or -1 on failure).
  int draw(SDL_Renderer& renderer, SDL_FPoint from, SDL_FPoint to);

 private:
  void walk(SDL_Point from, SDL_Point to);

  std::vector<SDL_FPoint> points;
};
