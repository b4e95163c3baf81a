#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LevelData.h"

// Writes levels as Tiled maps that Tiled (1.8 and later) opens with nothing missing and the game
// reads back as the same level (TiledMapReader): a .tmx map with its grid as one CSV tile layer,
// an object layer (the player's start as a point of class `player`, each bot group as a point of
// class `bot` with `kind` and `count`, each objective's marker as a point of class `marker` with
// `order`, classes written as `type`, which Tiled 1.8 keeps), the level's other keys as map
// properties (image paths as file properties, relative to the map), and a .tsx tileset, a
// collection of the tile images with the `collidable` property on the walls.
class TiledExport {
 public:
  // The level as <folder>/<name>.tmx and <folder>/<name>.tsx; image paths are made relative to
  // the folder from the working directory (the content folder). The markers are given in tiles,
  // entry n - 1 for objective n. Returns whether both files were written (said on stderr if not).
  static bool writeLevel(const LevelData& level, const std::vector<TilePoint>& markers,
                         const std::string& scriptFile, const std::filesystem::path& folder, const std::string& name);
  // Every level of the level list of the content folder in the working directory, each named after
  // the folder of its level file (a second level of that folder name gets its place added). Its
  // markers are where its script puts them. Returns the maps written.
  static std::vector<std::filesystem::path> exportAll(const std::filesystem::path& folder);
};
