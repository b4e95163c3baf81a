#include "world/World.h"

#include <algorithm>
#include <cmath>

#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "sprites/AnimatedSprite.h"

namespace {
// Fog alpha: cells seen before, and the player's 3 x 3 window.
constexpr int32_t NEVER_SEEN = 255;
constexpr int32_t SEEN_BEFORE = 180;
constexpr int32_t CORNER = World::SEE_THROUGH;
constexpr int32_t EDGE = 60;
constexpr int32_t CLEAR = 0;

struct FogCell {
  int32_t column, row, alpha;  // offsets in cells from the player's cell
};
// Later entries win where two name the same cell.
constexpr FogCell windowCells[] = {
    {-1, -1, CORNER}, {-1, 1, CORNER}, {1, -1, CORNER}, {1, 1, CORNER}, {-1, 0, EDGE},
    {0, 0, CLEAR},    {1, 0, EDGE},    {0, -1, EDGE},   {0, 0, CLEAR},  {0, 1, EDGE},
};
}  // namespace

World::World() : fogOfWar(std::make_unique<SparseLayer>()) {}

void World::setFogOfWar(std::unique_ptr<SparseLayer> fog, int32_t rows, int32_t columns) {
  fogOfWar = std::move(fog);
  fogRows = rows;
  fogColumns = columns;
  windowKnown = false;
}

OverlayImage* World::fogCellAt(int32_t column, int32_t row) const {
  if (!fogOfWar || column < 0 || row < 0 || column >= fogColumns || row >= fogRows) return nullptr;
  const size_t index = static_cast<size_t>(column) * static_cast<size_t>(fogRows) + static_cast<size_t>(row);
  return index < fogOfWar->getNumberOfOverlayImages() ? &fogOfWar->getOverlayImage(index) : nullptr;
}

void World::addLayerRenderItems(RenderList& list, const Viewport& viewport) const {
  for (const auto& layer : layers) layer->addRenderItemsToRenderList(list, viewport);
}

// Only the cells of the viewport's column and row range (one more each way) are looked at, in
// the layer's order, so the cost follows the screen, not the map.
bool World::isSeenThroughFog(float x, float y) const {
  if (!fogOfWar || fogOfWar->getNumberOfOverlayImages() == 0 || x < 0.0f || y < 0.0f) return true;
  const auto size = static_cast<float>(fogOfWar->getOverlayImage(0).width);
  const OverlayImage* cell = fogCellAt(static_cast<int32_t>(x / size), static_cast<int32_t>(y / size));
  return !cell || cell->alpha <= SEE_THROUGH;
}

void World::addFogRenderItems(RenderList& list, const Viewport& viewport) const {
  if (!fogOfWar || fogOfWar->getNumberOfOverlayImages() == 0) return;
  const int32_t size = fogOfWar->getOverlayImage(0).width;
  if (size <= 0) return;
  const int32_t firstColumn = viewport.getViewportX() / size - 1;
  const int32_t lastColumn = (viewport.getViewportX() + viewport.getViewportWidth()) / size + 1;
  const int32_t firstRow = viewport.getViewportY() / size - 1;
  const int32_t lastRow = (viewport.getViewportY() + viewport.getViewportHeight()) / size + 1;
  for (int32_t column = std::max(0, firstColumn); column <= std::min(fogColumns - 1, lastColumn); ++column) {
    for (int32_t row = std::max(0, firstRow); row <= std::min(fogRows - 1, lastRow); ++row) {
      const OverlayImage* cell = fogCellAt(column, row);
      if (!cell || !viewport.areWorldCoordinatesInViewport(static_cast<float>(cell->x), static_cast<float>(cell->y),
                                                           cell->width, cell->height)) {
        continue;
      }
      list.addRenderItem(cell->imageId, cell->x - viewport.getViewportX(), cell->y - viewport.getViewportY(),
                         cell->z, cell->alpha, cell->width, cell->height);
    }
  }
}

void World::updateFogOfWar(const AnimatedSprite& sprite) {
  if (!fogOfWar || fogOfWar->getNumberOfOverlayImages() == 0) return;
  const OverlayImage& first = fogOfWar->getOverlayImage(0);
  if (first.width <= 0 || first.height <= 0) return;
  dimSeenCells();
  const SpriteProperties& player = sprite.getProperties();
  windowColumn = static_cast<int32_t>(std::floor(player.x / static_cast<float>(first.width)));
  windowRow = static_cast<int32_t>(std::floor(player.y / static_cast<float>(first.height)));
  windowKnown = true;
  for (const FogCell& offset : windowCells) {
    if (OverlayImage* cell = fogCellAt(windowColumn + offset.column, windowRow + offset.row)) cell->alpha = offset.alpha;
  }
}

// Only the last window holds cells lighter than "seen before": once it is known, its 3 x 3 cells
// are all there is to dim. The first update of a fog looks at every cell.
void World::dimSeenCells() {
  auto dim = [](OverlayImage& cell) {
    if (cell.alpha < NEVER_SEEN) cell.alpha = SEEN_BEFORE;
  };
  if (!windowKnown) {
    for (size_t i = 0; i < fogOfWar->getNumberOfOverlayImages(); ++i) dim(fogOfWar->getOverlayImage(i));
    return;
  }
  for (const FogCell& offset : windowCells) {
    if (OverlayImage* cell = fogCellAt(windowColumn + offset.column, windowRow + offset.row)) dim(*cell);
  }
}

void World::unloadWorld() {
  layers.clear();
  fogOfWar.reset();
  windowKnown = false;
  fogRows = 0;
  fogColumns = 0;
  worldWidth = 0;
  worldHeight = 0;
}
