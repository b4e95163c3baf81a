#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ImageRegion.h"

// What a grid value of a tiled layer stands for.
struct TileType {
  std::wstring imagePath;
  bool collidable = false;  // a wall: the physics makes a static body for it
  // The tile's part of the image: a Tiled tileset of one image is cut into one texture per tile.
  ImageRegion region;
};

// The tile texture and collidable files of a layer.
struct TileSet {
  // Indexed by grid value: one entry for each distinct image path of the texture file, in key order.
  std::vector<TileType> types;
  // Whether the collidable file has the texture file's keys in the same order (they pair up by
  // position either way).
  bool collidableKeysMatch = true;
};

// A tiled layer file and the grid, tile texture and collidable files it names.
struct TiledLayerData {
  static constexpr int32_t MAX_SIZE = 1024;  // tiles across or down, and pixels a tile

  int32_t columns = 0;
  int32_t rows = 0;
  int32_t tileWidth = 0;  // pixels
  int32_t tileHeight = 0;
  int32_t z = 0;
  std::vector<uint32_t> grid;  // row by row; it may be shorter or longer than columns * rows
  TileSet tiles;
  std::wstring fogImagePath;
  // The files it was read from, for messages that name them.
  std::wstring gridFile;
  std::wstring texturesFile;
  std::wstring collidableFile;

  // The type of the tile at column c, row r; none outside the layer, past a short grid, or for a
  // value that names no tile image.
  const TileType* typeAt(int32_t column, int32_t row) const;
  bool isCollidable(int32_t column, int32_t row) const;
};

struct PlayerData {
  std::wstring imagePath;
  int32_t width = 0;  // pixels
  int32_t height = 0;
  int32_t x = 0;  // world pixels
  int32_t y = 0;
  int32_t alpha = 0;  // 0..255
  float velocityX = 0.0f;  // pixels a frame
  float velocityY = 0.0f;
  float accelerationX = 0.0f;
  float accelerationY = 0.0f;
};

// One group of the bot placement file: `count` bots of `kind` at the tile (column, row).
struct BotPlacement {
  uint32_t kind = 0;
  uint32_t count = 0;
  uint32_t column = 0;
  uint32_t row = 0;
  uint32_t line = 0;  // of its object in a Tiled map (the checker's); 0 in a placement file
};

struct BotPlacements {
  // Bots one level may place, all groups together: a physics world of thousands of bodies stacked
  // on a few tiles takes most of a second a frame. The shipped levels place about twenty.
  static constexpr uint32_t MAX_BOTS = 200;

  std::vector<BotPlacement> groups;  // whole groups of four numbers, in file order
  size_t trailingNumbers = 0;        // numbers after the last whole group: they place nothing
  uint32_t placed = 0;               // bots of all groups together

  // Adds the group with as many of its bots as MAX_BOTS leaves room for; false when it took fewer.
  bool add(BotPlacement group);
};

// A tile of the map: column and row in 32-pixel tiles.
struct TilePoint {
  int32_t column = 0;
  int32_t row = 0;
  uint32_t line = 0;  // of the data file that placed it, for its messages; 0 when none did
  // The same place, wherever it was written.
  bool operator==(const TilePoint& other) const { return column == other.column && row == other.row; }
};

// An image of the map's tiles drawn over the ground where a Tiled map places it (stones, bones).
struct Decoration {
  uint32_t tile = 0;  // the tile type, as a grid value
  int32_t x = 0;      // world pixels, the image's top-left corner
  int32_t y = 0;
  int32_t width = 0;  // pixels: the tile's size
  int32_t height = 0;
};

// Where a Tiled map's tileset names an image (the checker's): the image element's file and line,
// and the pixels its tiles take of it: a tile's size for an image of its own, the far edges of the
// last column and row for one image cut into tiles.
struct TileImageSource {
  std::wstring imagePath;
  std::wstring file;
  uint32_t line = 0;
  bool cut = false;
  int32_t width = 0;  // pixels
  int32_t height = 0;
};

// A level file and every file it names. The objective script is the level's own Lua, which the
// game's tile-event script runs.
struct LevelData {
  TiledLayerData layer;
  PlayerData player;
  BotPlacements bots;
  std::wstring eventTileImagePath;
  // The objective script (TILE_EVENT_SCRIPT_PATH); empty: the one named after the level's place.
  std::wstring scriptFile;
  // The objective markers a Tiled map places, entry n - 1 for objective n; an entry left empty
  // (and every objective of a level without a map) takes the script's xCoors and yCoors.
  std::vector<std::optional<TilePoint>> markers;
  // Drawn over the ground, in map order.
  std::vector<Decoration> decorations;
  // What the objectives say, as their cards say it: entry n - 1 is OBJECTIVE_n of the objectives
  // file, read from OBJECTIVE_1 up to the first key missing.
  std::vector<std::wstring> objectiveTexts;
  // The files the level file names, for messages that name them.
  std::wstring layerFile;
  std::wstring playerFile;
  std::wstring botsFile;
  std::wstring eventsFile;
  std::wstring tiledMapFile;  // TILED_MAP_PATH: the map in place of the layer, player and bots files
  std::vector<std::wstring> tilesetFiles;  // the .tsx files the map names
  std::vector<TileImageSource> tileImages;  // a map's tileset images, in the order read
  std::wstring levelFile;
  std::wstring objectivesFile;

  // Every file it was read from (not its script), each once.
  std::vector<std::wstring> sourceFiles() const;
};

// Each reads one file of a level (and the files a tiled layer names). A missing file is one line
// on stderr naming it and reads as empty: a 0 x 0 layer, a player at (0, 0), no bots, no image.
// Every number is held to its range, with one line naming the file and the key: a layer side or
// tile size to 0..MAX_SIZE, the player's place to ValueRanges::COORDINATE, its size to SIZE, its
// alpha to 0..255, its speeds to SPEED. Bot groups past MAX_BOTS bots in all place fewer or none,
// with one line naming the file.
// A level file with TILED_MAP_PATH takes its layer, player, bots, markers, decorations and the
// keys of the other files from that Tiled map (TiledMapReader).
LevelData parseLevel(const std::wstring& fileName);
TiledLayerData parseTiledLayer(const std::wstring& fileName);
// Texture ids are given in key order of the texture file, one per distinct path; blank keys and
// empty paths name no tile. The collidable file is walked beside it, position by position ("TRUE"
// marks a wall); where two keys share a path, either marking makes it a wall.
TileSet parseTileSet(const std::wstring& textureFileName, const std::wstring& collidableFileName);
PlayerData parsePlayer(const std::wstring& fileName);
BotPlacements parseBotPlacements(const std::wstring& fileName);
std::wstring parseEventTileImage(const std::wstring& fileName);
// An empty file name (a level without OBJECTIVES_PATH) reads as no texts, without a line.
std::vector<std::wstring> parseObjectiveTexts(const std::wstring& fileName);
