#include "data/LevelData.h"

#include <algorithm>
#include <iterator>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyValues.h"
#include "data/WideText.h"

using PropertyValues::integer;
using PropertyValues::real;
using PropertyValues::text;

namespace {
constexpr size_t PLACEMENT_SIZE = 4;  // kind, count, column, row
const std::wstring COLLIDABLE = L"TRUE";

// A layer's size as the file gives it, held to a size the game can build and step: a slip of the
// keyboard in a level file must not make millions of tiles and fog cells.
int32_t layerSize(PropertyMap& properties, const std::wstring& key, const std::wstring& fileName) {
  const int32_t value = integer(properties, key);
  if (value <= TiledLayerData::MAX_SIZE) return value;
  Log::problem(WideText::narrow(fileName), WideText::narrow(key) + " " + std::to_string(value) + " is more than " +
                                               std::to_string(TiledLayerData::MAX_SIZE) + "; using " +
                                               std::to_string(TiledLayerData::MAX_SIZE));
  return TiledLayerData::MAX_SIZE;
}

// The next entry at or after it whose key is not empty: a blank line (a final line break, say)
// reads as an entry with an empty key, which names no tile.
PropertyMap::const_iterator skipBlank(PropertyMap::const_iterator entry, const PropertyMap& properties) {
  while (entry != properties.end() && entry->first.empty()) ++entry;
  return entry;
}
}  // namespace

const TileType* TiledLayerData::typeAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  const size_t cell = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns);
  if (cell >= grid.size() || grid[cell] >= tiles.types.size()) return nullptr;
  return &tiles.types[grid[cell]];
}

bool TiledLayerData::isCollidable(int32_t column, int32_t row) const {
  const TileType* type = typeAt(column, row);
  return type != nullptr && type->collidable;
}

LevelData parseLevel(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  LevelData level;
  level.layer = parseTiledLayer(text(properties, L"TILE_LAYER_PATH"));
  level.player = parsePlayer(text(properties, L"PLAYER_PATH"));
  level.bots = parseBotPlacements(text(properties, L"DOG_BOT_LOCATIONS"));
  level.eventTileImagePath = parseEventTileImage(text(properties, L"EVENTS_PATH"));
  return level;
}

TiledLayerData parseTiledLayer(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  TiledLayerData layer;
  layer.columns = layerSize(properties, L"NUM_COLUMNS", fileName);
  layer.rows = layerSize(properties, L"NUM_ROWS", fileName);
  layer.tileWidth = layerSize(properties, L"TILE_WIDTH", fileName);
  layer.tileHeight = layerSize(properties, L"TILE_HEIGHT", fileName);
  layer.z = integer(properties, L"Z_LAYER");
  GameDataLoader::loadIntegerGrid(layer.grid, text(properties, L"TILE_GRID_FILE"));
  layer.tiles = parseTileSet(text(properties, L"TILE_TEXTURES_FILE"), text(properties, L"COLLIDABLE_TILES_FILE"));
  layer.fogImagePath = text(properties, L"FOG_OF_WAR_IMAGE_PATH");
  return layer;
}

TileSet parseTileSet(const std::wstring& textureFileName, const std::wstring& collidableFileName) {
  PropertyMap textures;
  GameDataLoader::loadProperties(textures, textureFileName);
  PropertyMap collidables;
  GameDataLoader::loadProperties(collidables, collidableFileName);
  TileSet tiles;
  // Side by side in key order; a collidable file that ends early leaves the rest passable.
  auto collidable = skipBlank(collidables.cbegin(), collidables);
  for (auto texture = skipBlank(textures.cbegin(), textures); texture != textures.end();
       texture = skipBlank(std::next(texture), textures)) {
    tiles.collidableKeysMatch = tiles.collidableKeysMatch && collidable != collidables.end() &&
                                collidable->first == texture->first;
    const bool marked = collidable != collidables.end() && collidable->second == COLLIDABLE;
    if (collidable != collidables.end()) collidable = skipBlank(std::next(collidable), collidables);
    if (texture->second.empty()) continue;
    auto type = std::find_if(tiles.types.begin(), tiles.types.end(),
                             [&](const TileType& known) { return known.imagePath == texture->second; });
    if (type == tiles.types.end()) type = tiles.types.insert(type, TileType{texture->second, false});
    // A wall stays a wall whichever of its keys marks it.
    type->collidable = type->collidable || marked;
  }
  tiles.collidableKeysMatch = tiles.collidableKeysMatch && collidable == collidables.end();
  return tiles;
}

PlayerData parsePlayer(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  PlayerData player;
  player.imagePath = text(properties, L"PLAYER_PATH");
  player.width = integer(properties, L"PLAYER_WIDTH");
  player.height = integer(properties, L"PLAYER_HEIGHT");
  player.x = integer(properties, L"PLAYER_X");
  player.y = integer(properties, L"PLAYER_Y");
  player.alpha = integer(properties, L"PLAYER_ALPHA");
  player.velocityX = real(properties, L"PLAYER_VELOCITY_X");
  player.velocityY = real(properties, L"PLAYER_VELOCITY_Y");
  player.accelerationX = real(properties, L"PLAYER_ACCELERATION_X");
  player.accelerationY = real(properties, L"PLAYER_ACCELERATION_Y");
  return player;
}

BotPlacements parseBotPlacements(const std::wstring& fileName) {
  std::vector<uint32_t> numbers;
  GameDataLoader::loadIntegerGrid(numbers, fileName);
  BotPlacements placements;
  size_t i = 0;
  for (; i + PLACEMENT_SIZE <= numbers.size(); i += PLACEMENT_SIZE) {
    placements.groups.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
  }
  placements.trailingNumbers = numbers.size() - i;
  return placements;
}

std::wstring parseEventTileImage(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  return text(properties, L"BLUE_TILE_PATH");
}
