#pragma once

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Consecutive world items drawn as triangle lists, one draw per image and blending, for renderers
// where each draw costs far more than its pixels (OpenGL, above all a software OpenGL). It gathers
// items that lie on one grid (the same size, whole cells apart: the tiles of a layer, the fog's
// cells), which therefore cannot overlap, so that their order does not matter and they can be
// drawn image by image; an item off the grid ends the gathering. Where two items of a gathering
// share a cell, their order is kept. Room for a full world list is taken at the start.
class SdlQuadBatch {
 public:
  struct Quad {
    SDL_Texture* texture = nullptr;  // not owned
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_Rect source{};     // texture pixels
    SDL_Rect target{};     // screen pixels
    SDL_Point cell{};      // the item's unclipped top-left, screen pixels
    SDL_Point size{};      // the texture's size in pixels
    SDL_Color color{255, 255, 255, 255};  // tint and alpha
  };

  explicit SdlQuadBatch(size_t capacity);

  // Whether the quad joins the gathering (always, when it is empty).
  bool fits(const Quad& quad) const;
  void add(const Quad& quad) { quads.push_back(quad); }
  // Draws what was gathered and empties it; false when a draw failed.
  bool flush(SDL_Renderer* renderer);

 private:
  bool sharesACell();
  bool drawRun(SDL_Renderer* renderer, size_t first, size_t end);

  std::vector<Quad> quads;
  std::vector<size_t> order;   // the quads' drawing order
  std::vector<int64_t> cells;  // scratch: the quads' cells, to find two in one
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
