#include "world/WallChunks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "world/TiledLayer.h"

namespace {
// Tiles of no size all lie on the layer's first pixel: one chunk holds them all.
int32_t tilesPerChunk(int32_t tileSide, int32_t tiles) {
  return tileSide > 0 ? (WallChunks::LEAST_CHUNK_SIDE + tileSide - 1) / tileSide : std::max(1, tiles);
}

int32_t chunksFor(int32_t tiles, int32_t perChunk) { return std::max(1, (tiles + perChunk - 1) / perChunk); }

// The chunk a coordinate lies in, kept inside the layer: what lies beyond its edges meets the
// edge chunks' walls, and a broken coordinate (not a number) the first.
int32_t chunkAt(float pixel, int32_t chunkPixels, int32_t chunks) {
  if (chunkPixels <= 0 || !(pixel > 0.0f)) return 0;
  const float chunk = std::floor(pixel / static_cast<float>(chunkPixels));
  return chunk >= static_cast<float>(chunks - 1) ? chunks - 1 : static_cast<int32_t>(chunk);
}
}  // namespace

WallChunks::WallChunks(const TiledLayer& layer, b2World& physicsWorld)
    : tiles(layer),
      world(physicsWorld),
      tilesAcross(tilesPerChunk(layer.getTileWidth(), layer.getColumns())),
      tilesDown(tilesPerChunk(layer.getTileHeight(), layer.getRows())),
      chunkColumns(chunksFor(layer.getColumns(), tilesAcross)),
      chunkRows(chunksFor(layer.getRows(), tilesDown)),
      isMarked(static_cast<size_t>(chunkColumns) * static_cast<size_t>(chunkRows), 0),
      chunkBodies(static_cast<size_t>(chunkColumns), nullptr) {
  marked.reserve(isMarked.size());
}

WallChunks::Span WallChunks::chunkSpan(float low, float high, int32_t chunkPixels, int32_t chunks) {
  return {chunkAt(low - REACH, chunkPixels, chunks), chunkAt(high + REACH, chunkPixels, chunks)};
}

void WallChunks::makeAround(const b2Body& body) {
  const b2Fixture* fixture = body.GetFixtureList();
  if (!fixture) return;
  // The box the broad phase keeps for the body: its own, widened by the travel it expects.
  const b2AABB& box = fixture->GetAABB(0);
  const Span columns =
      chunkSpan(box.lowerBound.x, box.upperBound.x, tilesAcross * tiles.getTileWidth(), chunkColumns);
  const Span rows = chunkSpan(box.lowerBound.y, box.upperBound.y, tilesDown * tiles.getTileHeight(), chunkRows);
  for (int32_t row = rows.first; row <= rows.last; ++row) {
    for (int32_t column = columns.first; column <= columns.last; ++column) {
      const int32_t chunk = column + row * chunkColumns;
      if (isMarked[static_cast<size_t>(chunk)]) continue;
      isMarked[static_cast<size_t>(chunk)] = 1;
      marked.push_back(chunk);
    }
  }
}

void WallChunks::makeMarked() {
  std::sort(marked.begin(), marked.end());
  auto first = marked.begin();
  while (first != marked.end()) {
    const int32_t chunkRow = *first / chunkColumns;
    const auto last = std::find_if(first, marked.end(), [&](int32_t chunk) { return chunk / chunkColumns != chunkRow; });
    makeChunkRow(chunkRow, first, last);
    first = last;
  }
  marked.clear();
}

// Tile row by tile row across the chunk row's marked chunks, as the rows of the map read.
void WallChunks::makeChunkRow(int32_t chunkRow, Marked first, Marked last) {
  for (auto chunk = first; chunk != last; ++chunk) chunkBodies[static_cast<size_t>(*chunk % chunkColumns)] = nullptr;
  const int32_t lastRow = std::min(tiles.getRows(), (chunkRow + 1) * tilesDown);
  for (int32_t row = chunkRow * tilesDown; row < lastRow; ++row) {
    for (auto chunk = first; chunk != last; ++chunk) {
      const int32_t chunkColumn = *chunk % chunkColumns;
      const int32_t lastColumn = std::min(tiles.getColumns(), (chunkColumn + 1) * tilesAcross);
      for (int32_t column = chunkColumn * tilesAcross; column < lastColumn; ++column) {
        if (tiles.getTile(row, column).collidable) addWall(chunkBodies[static_cast<size_t>(chunkColumn)], column, row);
      }
    }
  }
}

// The chunk's body is made with its first wall, on that wall, keeping the boxes' local
// coordinates small.
void WallChunks::addWall(b2Body*& chunkBody, int32_t column, int32_t row) {
  const b2Vec2 corner(static_cast<float>(column * tiles.getTileWidth()), static_cast<float>(row * tiles.getTileHeight()));
  if (!chunkBody) {
    b2BodyDef def;
    def.position = corner;
    chunkBody = world.CreateBody(&def);
  }
  b2PolygonShape box;
  box.SetAsBox(TILE_HALF_EXTENT, TILE_HALF_EXTENT, corner - chunkBody->GetPosition(), 0.0f);
  chunkBody->CreateFixture(&box, 0.0f);
}
