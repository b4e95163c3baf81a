/*
 * Works out which pixel positions the player can walk to in a level. wallsOf copies the layer's
 * collidable flags into a row-major grid. floodFrom then runs a breadth-first search over a
 * lattice of points step pixels apart, anchored on the start. A point is kept only when no wall
 * lies within overlapDistance of it on both axes. isReached and reachesMarker read the resulting
 * flags, so they rely on floodFrom having set step, origin and the lattice size first.
 */
#include "checker/ReachabilityMap.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "data/LevelData.h"
#include "game/content/LevelBuilder.h"
#include "world/Physics.h"
#include "script/TileEventScript.h"

namespace {
// Half the player box plus half a wall box: closer centres than this overlap.
constexpr int32_t overlapDistance =
    static_cast<int32_t>(LevelBuilder::PLAYER_BOX_SIZE / 2 + Physics::TILE_HALF_EXTENT);

// Rounds toward negative infinity, so positions left of or above the map fall in negative columns:
// floorDiv(-3, 2) is -2, where -3 / 2 gives -1.
int32_t floorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

ReachabilityMap::ReachabilityMap(int32_t columns, int32_t rows, std::vector<bool> collidable, int32_t tileWidth,
                                 int32_t tileHeight)
    : columns(columns), rows(rows), collidable(std::move(collidable)), tileWidth(tileWidth), tileHeight(tileHeight) {}

ReachabilityMap ReachabilityMap::wallsOf(const LevelData& level) {
  const TiledLayerData& layer = level.layer;
  std::vector<bool> walls;
  for (int32_t row = 0; row < layer.rows; ++row) {
    for (int32_t column = 0; column < layer.columns; ++column) walls.push_back(layer.isCollidable(column, row));
  }
  return ReachabilityMap(layer.columns, layer.rows, std::move(walls), layer.tileWidth, layer.tileHeight);
}

ReachabilityMap ReachabilityMap::walkFromPlayerStart(const LevelData& level, int32_t step) {
  ReachabilityMap map = wallsOf(level);
  map.floodFrom(level.player.x, level.player.y, step);
  return map;
}

// Cells outside the layer count as open, so the map's edge blocks nothing here; onGrid is what
// keeps the walk inside.
bool ReachabilityMap::isCollidable(int32_t column, int32_t row) const {
  return column >= 0 && row >= 0 && column < columns && row < rows &&
         collidable[static_cast<size_t>(column + row * columns)];
}

bool ReachabilityMap::isFree(int32_t x, int32_t y) const {
  if (tileWidth <= 0 || tileHeight <= 0) return true;  // no tiles, no walls
  // A wall is taken as centred at column * tileWidth, row * tileHeight. Only columns and rows
  // within overlapDistance are tried, and a wall blocks only when it is that close on both axes.
  for (int32_t c = floorDiv(x - overlapDistance, tileWidth); c <= floorDiv(x + overlapDistance, tileWidth); ++c) {
    if (std::abs(x - c * tileWidth) >= overlapDistance) continue;
    for (int32_t r = floorDiv(y - overlapDistance, tileHeight); r <= floorDiv(y + overlapDistance, tileHeight); ++r) {
      if (std::abs(y - r * tileHeight) < overlapDistance && isCollidable(c, r)) return false;
    }
  }
  return true;
}

bool ReachabilityMap::onGrid(int32_t x, int32_t y) const {
  return x >= originX && y >= originY && (x - originX) % step == 0 && (y - originY) % step == 0 &&
         (x - originX) / step < gridColumns && (y - originY) / step < gridRows;
}

size_t ReachabilityMap::cellIndex(int32_t x, int32_t y) const {
  return static_cast<size_t>((x - originX) / step + (y - originY) / step * gridColumns);
}

void ReachabilityMap::floodFrom(int32_t x, int32_t y, int32_t walkStep) {
  step = walkStep;
  // The origin is the start's remainder modulo step, from 0 to step - 1: x = 5 with step 2 gives
  // floorDiv 2 and origin 1, so the start is itself a lattice point.
  originX = x - floorDiv(x, step) * step;
  originY = y - floorDiv(y, step) * step;
  // The lattice covers the origin up to just below the layer's pixel width: width 320, origin 1
  // and step 2 give 160 columns, x from 1 to 319.
  gridColumns = std::max(0, (columns * tileWidth - originX + step - 1) / step);
  gridRows = std::max(0, (rows * tileHeight - originY + step - 1) / step);
  reached.assign(static_cast<size_t>(gridColumns) * static_cast<size_t>(gridRows), false);
  // A start off the lattice or overlapping a wall leaves every flag false, so no position counts
  // as reached.
  if (!onGrid(x, y) || !isFree(x, y)) return;
  std::deque<std::pair<int32_t, int32_t>> open{{x, y}};
  reached[cellIndex(x, y)] = true;
  while (!open.empty()) {
    const auto [px, py] = open.front();
    open.pop_front();
    const std::pair<int32_t, int32_t> neighbours[] = {
        {px + step, py}, {px - step, py}, {px, py + step}, {px, py - step}};
    for (const auto& [nx, ny] : neighbours) {
      // A point is flagged when it is queued, not when it is taken out, so each point enters the
      // queue at most once.
      if (!onGrid(nx, ny) || reached[cellIndex(nx, ny)] || !isFree(nx, ny)) continue;
      reached[cellIndex(nx, ny)] = true;
      open.emplace_back(nx, ny);
    }
  }
}

bool ReachabilityMap::isReached(int32_t x, int32_t y) const { return onGrid(x, y) && reached[cellIndex(x, y)]; }

bool ReachabilityMap::reachesMarker(const OverlayImage& marker, int32_t spriteWidth, int32_t spriteHeight) const {
  // Every whole position whose sprite centre may lie on the marker, a pixel of margin each way.
  const int32_t size = TileEventScript::MARKER_TILE_SIZE;
  // The scan covers size + 3 positions on each axis, starting one pixel before the marker minus
  // half the sprite. Each reached point is then tested with the script's own isOnMarker.
  const int32_t left = marker.x - spriteWidth / 2 - 1;
  const int32_t top = marker.y - spriteHeight / 2 - 1;
  for (int32_t y = top; y <= top + size + 2; ++y) {
    for (int32_t x = left; x <= left + size + 2; ++x) {
      if (isReached(x, y) &&
          TileEventScript::isOnMarker(marker, static_cast<float>(x), static_cast<float>(y), spriteWidth, spriteHeight)) {
        return true;
      }
    }
  }
  return false;
}
