#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/GridUnit.h"

struct LevelData;
struct OverlayImage;

// Where the player can walk in a level, with the walls the physics builds (Physics::createTileBodies):
// every collidable tile of column c and row r is a box of Physics::TILE_HALF_EXTENT each way
// (30 x 30) centred on the tile's top-left corner (c * tile width, r * tile height), and the player
// is a box of LevelBuilder::PLAYER_BOX_SIZE (32 x 32) centred on its position. A position is free
// when the player's box overlaps no wall box (touching is allowed). The walk covers the world,
// columns * tile width by rows * tile height. Positions are world pixels.
class ReachabilityMap {
 public:
  // collidable[c + r * columns] marks the wall tiles; tiles are tileWidth x tileHeight pixels.
  ReachabilityMap(int32_t columns, int32_t rows, std::vector<bool> collidable, int32_t tileWidth = GRID_UNIT,
                  int32_t tileHeight = GRID_UNIT);
  // The walls of a parsed level's tiled layer, not walked yet.
  static ReachabilityMap wallsOf(const LevelData& level);
  // The same, walked from the player's start.
  static ReachabilityMap walkFromPlayerStart(const LevelData& level, int32_t step);

  bool isFree(int32_t x, int32_t y) const;
  // Walks from (x, y) in steps of `step` pixels through free positions inside the world. A step is
  // smaller than a wall box, so no wall fits between two free neighbours.
  void floodFrom(int32_t x, int32_t y, int32_t step);
  // Whether the walk reached a position from which a sprite of that size, drawn from the position as
  // the player's image is, stands on the marker (TileEventScript::isOnMarker).
  bool reachesMarker(const OverlayImage& marker, int32_t spriteWidth, int32_t spriteHeight) const;
  bool isReached(int32_t x, int32_t y) const;
  // Whether the tile at that column and row is a wall; tiles outside the level are not.
  bool isCollidable(int32_t column, int32_t row) const;
  int32_t getWidth() const { return columns * tileWidth; }  // world pixels
  int32_t getHeight() const { return rows * tileHeight; }

 private:
  bool onGrid(int32_t x, int32_t y) const;
  size_t cellIndex(int32_t x, int32_t y) const;

  int32_t columns;
  int32_t rows;
  std::vector<bool> collidable;
  int32_t tileWidth;  // pixels
  int32_t tileHeight;
  int32_t step = 1;
  int32_t originX = 0;  // the walk's grid: originX + i * step, originY + j * step
  int32_t originY = 0;
  int32_t gridColumns = 0;
  int32_t gridRows = 0;
  std::vector<bool> reached;
};
