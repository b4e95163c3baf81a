#include "graphics/SdlQuadBatch.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr int CORNERS = 4;
constexpr int TRIANGLE_CORNERS = 6;  // two triangles a quad
constexpr int QUAD_CORNERS[TRIANGLE_CORNERS] = {0, 1, 2, 0, 2, 3};
}  // namespace

SdlQuadBatch::SdlQuadBatch(size_t capacity) {
  quads.reserve(capacity);
  order.reserve(capacity);
  cells.reserve(capacity);
  vertices.reserve(capacity * CORNERS);
  indices.reserve(capacity * TRIANGLE_CORNERS);
}

bool SdlQuadBatch::fits(const Quad& quad) const {
  if (quads.empty()) return true;
  const Quad& first = quads.front();
  return quad.size.x == first.size.x && quad.size.y == first.size.y && first.size.x > 0 && first.size.y > 0 &&
         (quad.cell.x - first.cell.x) % first.size.x == 0 && (quad.cell.y - first.cell.y) % first.size.y == 0;
}

bool SdlQuadBatch::sharesACell() {
  cells.clear();
  for (const Quad& quad : quads) cells.push_back(int64_t{quad.cell.y} * (int64_t{1} << 32) + quad.cell.x);
  std::sort(cells.begin(), cells.end());
  return std::adjacent_find(cells.begin(), cells.end()) != cells.end();
}

bool SdlQuadBatch::flush(SDL_Renderer* renderer) {
  if (quads.empty()) return true;
  order.resize(quads.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Items in distinct cells do not overlap: drawn image by image, the picture is the same.
  const auto key = [this](size_t i) { return std::pair(quads[i].texture, quads[i].blending); };
  // Sorted by image and then by the order added (std::stable_sort would allocate its buffer).
  if (!sharesACell()) {
    std::sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return std::pair(key(a), a) < std::pair(key(b), b); });
  }
  bool drawn = true;
  size_t first = 0;
  for (size_t i = 1; i <= order.size(); ++i) {
    if (i < order.size() && key(order[i]) == key(order[first])) continue;
    drawn = drawRun(renderer, first, i) && drawn;
    first = i;
  }
  quads.clear();
  return drawn;
}

// The quads order[first] to order[end - 1], of one image and blending, in one draw.
bool SdlQuadBatch::drawRun(SDL_Renderer* renderer, size_t first, size_t end) {
  const Quad& head = quads[order[first]];
  vertices.clear();
  indices.clear();
  for (size_t i = first; i < end; ++i) {
    const Quad& quad = quads[order[i]];
    const auto base = static_cast<int>(vertices.size());
    const float left = static_cast<float>(quad.target.x);
    const float top = static_cast<float>(quad.target.y);
    const float right = left + static_cast<float>(quad.target.w);
    const float bottom = top + static_cast<float>(quad.target.h);
    const float u0 = static_cast<float>(quad.source.x) / static_cast<float>(quad.size.x);
    const float v0 = static_cast<float>(quad.source.y) / static_cast<float>(quad.size.y);
    const float u1 = static_cast<float>(quad.source.x + quad.source.w) / static_cast<float>(quad.size.x);
    const float v1 = static_cast<float>(quad.source.y + quad.source.h) / static_cast<float>(quad.size.y);
    vertices.push_back(SDL_Vertex{{left, top}, quad.color, {u0, v0}});
    vertices.push_back(SDL_Vertex{{right, top}, quad.color, {u1, v0}});
    vertices.push_back(SDL_Vertex{{right, bottom}, quad.color, {u1, v1}});
    vertices.push_back(SDL_Vertex{{left, bottom}, quad.color, {u0, v1}});
    for (const int corner : QUAD_CORNERS) indices.push_back(base + corner);
  }
  SDL_SetTextureBlendMode(head.texture, head.blending);
  return SDL_RenderGeometry(renderer, head.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size())) == 0;
}
