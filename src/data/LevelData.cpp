#include "data/LevelData.h"

#include <algorithm>
#include <iterator>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyValues.h"
#include "data/ValueRanges.h"
#include "data/WideText.h"

using PropertyValues::integerIn;
using PropertyValues::realIn;
using PropertyValues::text;

namespace {
constexpr size_t PLACEMENT_SIZE = 4;  // kind, count, column, row
const std::wstring COLLIDABLE = L"TRUE";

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
  level.objectiveTexts = parseObjectiveTexts(text(properties, L"OBJECTIVES_PATH"));
  return level;
}

TiledLayerData parseTiledLayer(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  TiledLayerData layer;
  // Held to a size the game can build and step: a slip of the keyboard in a level file must not
  // make millions of tiles and fog cells.
  const PropertyValues::IntegerRange side{0, TiledLayerData::MAX_SIZE};
  layer.columns = integerIn(properties, L"NUM_COLUMNS", side, fileName);
  layer.rows = integerIn(properties, L"NUM_ROWS", side, fileName);
  layer.tileWidth = integerIn(properties, L"TILE_WIDTH", side, fileName);
  layer.tileHeight = integerIn(properties, L"TILE_HEIGHT", side, fileName);
  layer.z = integerIn(properties, L"Z_LAYER", ValueRanges::DEPTH, fileName);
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
  player.width = integerIn(properties, L"PLAYER_WIDTH", ValueRanges::SIZE, fileName);
  player.height = integerIn(properties, L"PLAYER_HEIGHT", ValueRanges::SIZE, fileName);
  player.x = integerIn(properties, L"PLAYER_X", ValueRanges::COORDINATE, fileName);
  player.y = integerIn(properties, L"PLAYER_Y", ValueRanges::COORDINATE, fileName);
  player.alpha = integerIn(properties, L"PLAYER_ALPHA", ValueRanges::CHANNEL, fileName);
  player.velocityX = realIn(properties, L"PLAYER_VELOCITY_X", ValueRanges::SPEED, fileName);
  player.velocityY = realIn(properties, L"PLAYER_VELOCITY_Y", ValueRanges::SPEED, fileName);
  player.accelerationX = realIn(properties, L"PLAYER_ACCELERATION_X", ValueRanges::SPEED, fileName);
  player.accelerationY = realIn(properties, L"PLAYER_ACCELERATION_Y", ValueRanges::SPEED, fileName);
  return player;
}

BotPlacements parseBotPlacements(const std::wstring& fileName) {
  std::vector<uint32_t> numbers;
  GameDataLoader::loadIntegerGrid(numbers, fileName);
  BotPlacements placements;
  uint32_t placed = 0;
  bool capped = false;
  size_t i = 0;
  for (; i + PLACEMENT_SIZE <= numbers.size(); i += PLACEMENT_SIZE) {
    const uint32_t count = std::min(numbers[i + 1], BotPlacements::MAX_BOTS - placed);
    capped = capped || count < numbers[i + 1];
    placed += count;
    placements.groups.push_back({numbers[i], count, numbers[i + 2], numbers[i + 3]});
  }
  placements.trailingNumbers = numbers.size() - i;
  if (capped) {
    Log::problem(WideText::narrow(fileName), "more than " + std::to_string(BotPlacements::MAX_BOTS) +
                                                 " bots; the groups past them place fewer or none");
  }
  return placements;
}

std::wstring parseEventTileImage(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  return text(properties, L"BLUE_TILE_PATH");
}

std::vector<std::wstring> parseObjectiveTexts(const std::wstring& fileName) {
  std::vector<std::wstring> texts;
  if (fileName.empty()) return texts;
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  for (;;) {
    const auto entry = properties.find(L"OBJECTIVE_" + std::to_wstring(texts.size() + 1));
    if (entry == properties.end()) return texts;
    texts.push_back(entry->second);
  }
}
