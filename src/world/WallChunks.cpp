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
      isMade(static_cast<size_t>(chunkColumns) * static_cast<size_t>(chunkRows), 0) {}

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
      uint8_t& chunk = isMade[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(chunkColumns)];
      if (chunk) continue;
      chunk = 1;
      ++made;
      makeChunk(column, row);
    }
  }
}

void WallChunks::makeChunk(int32_t chunkColumn, int32_t chunkRow) {
  b2Body* body = nullptr;
  const int32_t lastRow = std::min(tiles.getRows(), (chunkRow + 1) * tilesDown);
  const int32_t lastColumn = std::min(tiles.getColumns(), (chunkColumn + 1) * tilesAcross);
  for (int32_t row = chunkRow * tilesDown; row < lastRow; ++row) {
    const auto y = static_cast<float>(row * tiles.getTileHeight());
    for (int32_t column = chunkColumn * tilesAcross; column < lastColumn; ++column) {
      if (!tiles.getTile(row, column).collidable) continue;
      const auto x = static_cast<float>(column * tiles.getTileWidth());
      if (!body) {
        b2BodyDef def;
        def.position.Set(x, y);
        body = world.CreateBody(&def);
      }
      b2PolygonShape box;
      box.SetAsBox(TILE_HALF_EXTENT, TILE_HALF_EXTENT, b2Vec2(x, y) - body->GetPosition(), 0.0f);
      body->CreateFixture(&box, 0.0f);
    }
  }
}
