/*
 * Collects textured quads laid on one grid of equal-sized cells and draws them with
 * SDL_RenderGeometry as triangle lists. fits accepts a quad only when it has the first quad's size
 * and lies a whole number of cells from it. flush groups the quads into runs of one texture and
 * blend mode and draws each run with one geometry call. When no two quads share a cell, a run
 * whose image has a repeated texture is drawn as merged blocks from addBlocks. Every buffer is
 * kept between flushes and only cleared, so later frames reuse its storage.
 */
#include "graphics/SdlQuadBatch.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr int CORNERS = 4;
constexpr int TRIANGLE_CORNERS = 6;  // two triangles a quad
// Vertices go top-left, top-right, bottom-right, bottom-left, so these indices split the rectangle
// along its top-left to bottom-right diagonal.
constexpr int QUAD_CORNERS[TRIANGLE_CORNERS] = {0, 1, 2, 0, 2, 3};
}  // namespace

// Room for `capacity` quads in every buffer (four vertices and six indices each), so flushing up
// to that many allocates nothing.
SdlQuadBatch::SdlQuadBatch(size_t capacity) {
  quads.reserve(capacity);
  order.reserve(capacity);
  cells.reserve(capacity);
  grid.reserve(capacity);
  taken.reserve(capacity);
  vertices.reserve(capacity * CORNERS);
  indices.reserve(capacity * TRIANGLE_CORNERS);
}

// For example, with a first quad 32 x 32 at cell (32, 64), a quad at (96, 64) fits, and one at
// (40, 64) does not. An empty batch takes any quad.
bool SdlQuadBatch::fits(const Quad& quad) const {
  if (quads.empty()) return true;
  const Quad& first = quads.front();
  return quad.size.x == first.size.x && quad.size.y == first.size.y && first.size.x > 0 && first.size.y > 0 &&
         (quad.cell.x - first.cell.x) % first.size.x == 0 && (quad.cell.y - first.cell.y) % first.size.y == 0;
}

bool SdlQuadBatch::sharesACell() {
  cells.clear();
  // Row in the high half and column added below it; each (x, y) pair gives its own key, since x
  // stays within 32 bits.
  for (const Quad& quad : quads) cells.push_back(int64_t{quad.cell.y} * (int64_t{1} << 32) + quad.cell.x);
  std::sort(cells.begin(), cells.end());
  return std::adjacent_find(cells.begin(), cells.end()) != cells.end();
}

// True only when every run drew; the quads are dropped even after a failure.
bool SdlQuadBatch::flush(SDL_Renderer* renderer) {
  if (quads.empty()) return true;
  order.resize(quads.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Items in distinct cells do not overlap: drawn image by image, and in blocks, the picture is
  // the same.
  const auto key = [this](size_t i) { return std::pair(quads[i].texture, quads[i].blending); };
  const bool distinct = !sharesACell();
  // Sorted by image and then by the order added (std::stable_sort would allocate its buffer).
  if (distinct) {
    // Ties broken by index keep the order added for equal images, which std::stable_sort would
    // otherwise give. Without this sort, runs are only neighbours with equal keys in the order
    // added.
    std::sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return std::pair(key(a), a) < std::pair(key(b), b); });
  }
  bool drawn = true;
  size_t first = 0;
  // Running to order.size() inclusive closes the last run.
  for (size_t i = 1; i <= order.size(); ++i) {
    if (i < order.size() && key(order[i]) == key(order[first])) continue;
    // drawRun is called before `drawn` is tested, so one failed run does not skip the rest.
    drawn = drawRun(renderer, first, i, distinct) && drawn;
    first = i;
  }
  quads.clear();
  return drawn;
}

bool SdlQuadBatch::drawRun(SDL_Renderer* renderer, size_t first, size_t end, bool merging) {
  const Quad& head = quads[order[first]];
  vertices.clear();
  indices.clear();
  SDL_Texture* texture = head.texture;
  // Blocks come only when merging, since cells that overlap could not be merged without changing
  // the picture.
  if (merging && head.repeated) {
    texture = head.repeated;
    addBlocks(first, end);
  } else {
    for (size_t i = first; i < end; ++i) {
      const Quad& quad = quads[order[i]];
      addRectangle(quad.target, quad.source, quad.size, quad.color);
    }
  }
  // The blend mode is set on the texture actually drawn, which may be the repeated one.
  SDL_SetTextureBlendMode(texture, head.blending);
  return SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size())) == 0;
}

// Texture coordinates are the source divided by the texture's size: a source at x 32, 32 wide, in
// a 128-wide texture gives u from 0.25 to 0.5.
void SdlQuadBatch::addRectangle(const SDL_Rect& target, const SDL_Rect& source, SDL_Point textureSize, SDL_Color color) {
  const auto base = static_cast<int>(vertices.size());
  const float left = static_cast<float>(target.x);
  const float top = static_cast<float>(target.y);
  const float right = left + static_cast<float>(target.w);
  const float bottom = top + static_cast<float>(target.h);
  const float u0 = static_cast<float>(source.x) / static_cast<float>(textureSize.x);
  const float v0 = static_cast<float>(source.y) / static_cast<float>(textureSize.y);
  const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureSize.x);
  const float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureSize.y);
  vertices.push_back(SDL_Vertex{{left, top}, color, {u0, v0}});
  vertices.push_back(SDL_Vertex{{right, top}, color, {u1, v0}});
  vertices.push_back(SDL_Vertex{{right, bottom}, color, {u1, v1}});
  vertices.push_back(SDL_Vertex{{left, bottom}, color, {u0, v1}});
  for (const int corner : QUAD_CORNERS) indices.push_back(base + corner);
}

// Cells next to each other on the grid; the quads continue each other when `from` reaches its
// image's far edge and `next` starts at the near one, cut alike on the other axis.
bool SdlQuadBatch::continues(const Quad& from, const Quad& next, bool across) {
  const bool sameColor = next.color.r == from.color.r && next.color.g == from.color.g && next.color.b == from.color.b &&
                         next.color.a == from.color.a;
  if (!sameColor) return false;
  if (across) {
    return from.source.x + from.source.w == from.size.x && next.source.x == 0 && next.source.w == next.size.x &&
           next.source.y == from.source.y && next.source.h == from.source.h;
  }
  return from.source.y + from.source.h == from.size.y && next.source.y == 0 && next.source.h == next.size.y &&
         next.source.x == from.source.x && next.source.w == from.source.w;
}

// A missing cell and a cell already taken both give grid.size(), so callers see neither as free.
size_t SdlQuadBatch::cellAt(int32_t row, int32_t column) const {
  const Cell wanted{row, column, 0};
  const auto found = std::lower_bound(grid.begin(), grid.end(), wanted);
  if (found == grid.end() || found->row != row || found->column != column) return grid.size();
  const auto index = static_cast<size_t>(found - grid.begin());
  return taken[index] ? grid.size() : index;
}

// Greedy, from the top-left: a block grows across its row while the next cells continue it, then
// down a row at a time while the whole row below does; no further than the texture repeats.
void SdlQuadBatch::addBlocks(size_t first, size_t end) {
  const Quad& head = quads[order[first]];
  grid.clear();
  for (size_t i = first; i < end; ++i) {
    const Quad& quad = quads[order[i]];
    // Grid places in whole cells relative to the run's first quad; exact for quads that passed
    // fits.
    grid.push_back(Cell{(quad.cell.y - head.cell.y) / head.size.y, (quad.cell.x - head.cell.x) / head.size.x, order[i]});
  }
  std::sort(grid.begin(), grid.end());
  taken.assign(grid.size(), 0);
  // The repeated texture holds the image repeats times each way: a 32 x 32 image repeated 4 x 4
  // gives 128 x 128.
  const SDL_Point textureSize{head.size.x * head.repeats.x, head.size.y * head.repeats.y};
  for (size_t i = 0; i < grid.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = 1;
    const Cell& corner = grid[i];
    const Quad& cornerQuad = quads[corner.quad];
    int32_t columns = 1;
    // The block grows no wider than the repeated texture holds.
    while (columns < head.repeats.x) {
      // Cells are distinct and sorted: the one before the next in the row is the block's last.
      const size_t next = cellAt(corner.row, corner.column + columns);
      if (next == grid.size() || !continues(quads[grid[next - 1].quad], quads[grid[next].quad], true)) break;
      taken[next] = 1;
      ++columns;
    }
    int32_t rows = 1;
    const auto rowBelowContinues = [&](int32_t row) {
      for (int32_t column = corner.column; column < corner.column + columns; ++column) {
        const size_t below = cellAt(row, column);
        // The cell above is already in the block and so taken; cellAt would not return it, so it
        // is found directly.
        const size_t above = static_cast<size_t>(std::lower_bound(grid.begin(), grid.end(), Cell{row - 1, column, 0}) - grid.begin());
        if (below == grid.size() || !continues(quads[grid[above].quad], quads[grid[below].quad], false)) return false;
      }
      return true;
    };
    while (rows < head.repeats.y && rowBelowContinues(corner.row + rows)) {
      for (int32_t column = corner.column; column < corner.column + columns; ++column) taken[cellAt(corner.row + rows, column)] = 1;
      ++rows;
    }
    // The corner's own width (it may be clipped) plus whole cells for the rest: a corner 20 pixels
    // wide and 3 columns of 32 give 84. The source starts at the corner's and spans as much,
    // reading across the texture's repeats.
    const int32_t width = cornerQuad.target.w + (columns - 1) * head.size.x;
    const int32_t height = cornerQuad.target.h + (rows - 1) * head.size.y;
    addRectangle(SDL_Rect{cornerQuad.target.x, cornerQuad.target.y, width, height},
                 SDL_Rect{cornerQuad.source.x, cornerQuad.source.y, width, height}, textureSize, cornerQuad.color);
  }
}
