#pragma once

#include <cstdint>
#include <vector>

class TiledLayer;
class b2Body;
class b2World;

// The walls of a tile layer's collidable tiles, made in the rigid-body world a square chunk of
// tiles at a time, and only once a body comes near the chunk: a large map's far walls cost neither
// its load nor the physics step until something goes there. Each collidable tile has its own box,
// half-extent TILE_HALF_EXTENT, centred on the tile's top-left corner; a chunk's boxes share one
// static body on the chunk's first wall. A made chunk stays until the world goes. The layer and
// the world are not owned and outlive the walls.
class WallChunks {
 public:
  static constexpr float TILE_HALF_EXTENT = 15.0f;  // pixels, whatever the tile size
  // Pixels, the least side of a chunk; a chunk holds whole tiles.
  static constexpr int32_t LEAST_CHUNK_SIDE = 512;
  // Pixels round a body's box in which every wall is made before a step: more than a wall box
  // reaches past its chunk's tiles (TILE_HALF_EXTENT) plus the library's 2 units of travel a step.
  static constexpr float REACH = 32.0f;

  WallChunks(const TiledLayer& tiles, b2World& world);
  WallChunks(const WallChunks&) = delete;
  WallChunks& operator=(const WallChunks&) = delete;

  // Marks for making every chunk within REACH of the body's box that is not made yet.
  void makeAround(const b2Body& body);
  // Makes the marked chunks' walls row after row, as the map reads, whatever the order the bodies
  // came in: the physics library's tree of boxes, which every moving body's step searches, is
  // better balanced when neighbours go in one after another.
  void makeMarked();

 private:
  struct Span {
    int32_t first;
    int32_t last;
  };
  using Marked = std::vector<int32_t>::const_iterator;
  static Span chunkSpan(float low, float high, int32_t chunkPixels, int32_t chunks);
  void makeChunkRow(int32_t chunkRow, Marked first, Marked last);
  void addWall(b2Body*& chunkBody, int32_t column, int32_t row);

  const TiledLayer& tiles;
  b2World& world;
  int32_t tilesAcross;  // a chunk's columns
  int32_t tilesDown;    // a chunk's rows
  int32_t chunkColumns;
  int32_t chunkRows;
  std::vector<uint8_t> isMarked;  // one a chunk, row after row; a made chunk stays marked
  std::vector<int32_t> marked;    // chunks marked and not made yet; room for all, kept
  std::vector<b2Body*> chunkBodies;  // one a chunk column, while a chunk row is made
};
