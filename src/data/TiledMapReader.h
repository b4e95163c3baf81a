#pragma once

#include <cstdint>
#include <string>

struct LevelData;

// Reads a level's Tiled map (a .tmx file as Tiled 1.8 and later save it) into the level's data,
// with pugixml, which gives each element's place in the file:
// - the first tile layer is the level's grid (csv, XML tile elements or uncompressed base64);
// - the tilesets, in the map or in .tsx files, give the tile types in gid order: a collection of
//   images each, one image cut into tiles (ids in tile order), the boolean tile property
//   `collidable` marking walls;
// - the objects of class (Tiled 1.9's `class`, or 1.8's `type`) `player` (its start), `bot`
//   (properties `kind` wandering or stealth, `count`), `marker` (property `order` 1 to 3) and
//   `decoration` (a tile object drawn over the ground);
// - the map's properties carry the other keys of a level (FOG_OF_WAR_IMAGE_PATH, BLUE_TILE_PATH,
//   PLAYER_PATH, PLAYER_WIDTH, PLAYER_HEIGHT, PLAYER_ALPHA, OBJECTIVE_n, TILE_EVENT_SCRIPT_PATH,
//   Z_LAYER); a property of type file is relative to the map, a string one to the content folder.
// Image paths of tilesets are relative to the file that names them, as Tiled writes them.
// What Vexmoor cannot use is one line "<file>: line N: <what>: <why>" naming the layer, tileset or
// object, and is left out (a second tile layer, a turned tile, an unknown class); a map that cannot
// be played (not a map, infinite, not orthogonal, a layer it cannot read) is refused whole and the
// level stays empty.
class TiledMapReader {
 public:
  // Bytes a map or tileset file may have: far above any level, far below what stalls a load.
  static constexpr uintmax_t MAX_BYTES = uintmax_t{64} << 20;
  // Tile types of all tilesets together; each becomes a texture when the level loads.
  static constexpr uint32_t MAX_TILE_TYPES = 4096;
  // Bots, markers and decorations count in tiles of this many pixels, whatever the map's tiles.
  static constexpr int32_t OBJECT_TILE = 32;
  // Objectives a map may place markers for.
  static constexpr int32_t MAX_MARKERS = 3;

  // Whether the map was read; false when it was refused whole (said on stderr).
  static bool read(const std::wstring& fileName, LevelData& level);
};
