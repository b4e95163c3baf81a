#pragma once

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Consecutive world items drawn as triangle lists, one draw per image and blending, for renderers
// where each draw costs far more than its pixels (OpenGL, above all a software OpenGL). It gathers
// items that lie on one grid (the same size, whole cells apart: the tiles of a layer, the fog's
// cells), which therefore cannot overlap, so that their order does not matter and they can be
// drawn image by image; an item off the grid ends the gathering. Where two items of a gathering
// share a cell, their order is kept. Where the image comes repeated in a texture of its own, a
// block of its items in adjacent cells, of one colour, becomes one rectangle of that texture:
// llvmpipe spends on each small square (32 pixels a side) over half again what its pixels cost
// (measured: a screen of them 1.2 to 3 ms of CPU dearer than of 128-pixel ones). Room for a
// full world list is taken at the start.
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
    SDL_Texture* repeated = nullptr;  // the image repeated, repeats.x times across and repeats.y down; not owned
    SDL_Point repeats{1, 1};
  };

  explicit SdlQuadBatch(size_t capacity);

  // Whether the quad joins the gathering (always, when it is empty).
  bool fits(const Quad& quad) const;
  void add(const Quad& quad) { quads.push_back(quad); }
  // Draws what was gathered and empties it; false when a draw failed.
  bool flush(SDL_Renderer* renderer);

 private:
  // A quad's place on the gathering's grid, in cells.
  struct Cell {
    int32_t row = 0;
    int32_t column = 0;
    size_t quad = 0;
    bool operator<(const Cell& other) const { return std::pair(row, column) < std::pair(other.row, other.column); }
  };

  bool sharesACell();
  // Draws the quads order[first] to order[end - 1], of one image and blending, in one draw; in
  // blocks when `merging`.
  bool drawRun(SDL_Renderer* renderer, size_t first, size_t end, bool merging);
  void addRectangle(const SDL_Rect& target, const SDL_Rect& source, SDL_Point textureSize, SDL_Color color);
  // The quads as rectangles of their image's repeated texture, each as large a block as it holds.
  void addBlocks(size_t first, size_t end);
  // The untaken cell at (row, column) of the sorted grid; grid.size() when there is none.
  size_t cellAt(int32_t row, int32_t column) const;
  // Whether `next`, the cell right of (across) or below `from`, continues it in the repeated texture.
  static bool continues(const Quad& from, const Quad& next, bool across);

  std::vector<Quad> quads;
  std::vector<size_t> order;   // the quads' drawing order
  std::vector<int64_t> cells;  // scratch: the quads' cells, to find two in one
  std::vector<Cell> grid;      // scratch: one image's quads, by row and column
  std::vector<uint8_t> taken;  // scratch: per grid cell, 1 once in a block
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
