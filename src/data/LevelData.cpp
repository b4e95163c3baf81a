/*
 * Reads a level file and the files it names into one LevelData. parseLevel either hands a Tiled
 * map to TiledMapReader and returns at once, or reads the layer, player, bot placement, events and
 * objectives files through the parse functions below, each built on PropertyFile or
 * GameDataLoader. parseTiledLayer loads the grid and has parseTileSet build the tile types that
 * grid values index, and typeAt and isCollidable then look tiles up through both. Bot groups pass
 * through BotPlacements::add, which holds all groups together to MAX_BOTS.
 */
#include "data/LevelData.h"

#include <algorithm>
#include <iterator>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyFile.h"
#include "data/TiledMapReader.h"
#include "data/ValueRanges.h"
#include "data/WideText.h"


namespace {
// A bot placement file is read as whole groups of this many numbers; the numbers after the last
// whole group place nothing.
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
  // The bounds test comes first, so a negative column or row never reaches the size_t casts of the
  // index.
  if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  // Row-major index: with 10 columns, column 3 of row 2 is cell 23.
  const size_t cell = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns);
  // The grid length is not tied to columns * rows, and a grid value may name no type, so both give
  // no tile.
  if (cell >= grid.size() || grid[cell] >= tiles.types.size()) return nullptr;
  return &tiles.types[grid[cell]];
}

bool TiledLayerData::isCollidable(int32_t column, int32_t row) const {
  const TileType* type = typeAt(column, row);
  return type != nullptr && type->collidable;
}

std::vector<std::wstring> LevelData::sourceFiles() const {
  std::vector<std::wstring> files;
  // Every name is taken, empty or not. Names left empty by a Tiled map level or a missing
  // OBJECTIVES_PATH are removed below. The script file is not included.
  for (const std::wstring* file : {&levelFile, &layerFile, &playerFile, &botsFile, &eventsFile, &objectivesFile,
                                   &layer.gridFile, &layer.texturesFile, &layer.collidableFile, &tiledMapFile}) {
    files.push_back(*file);
  }
  files.insert(files.end(), tilesetFiles.begin(), tilesetFiles.end());
  // Sorting puts equal names side by side for unique, and it puts an empty name first. After
  // unique, at most one empty name is left, and it can only be at the front.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  if (!files.empty() && files.front().empty()) files.erase(files.begin());
  return files;
}

bool BotPlacements::add(BotPlacement group) {
  const uint32_t wanted = group.count;
  // placed only grows here, by at most MAX_BOTS - placed, so it never passes MAX_BOTS and the
  // subtraction cannot wrap. With 190 placed, a group of 25 keeps 10 and returns false. The next
  // group keeps 0 and is still stored.
  group.count = std::min(wanted, MAX_BOTS - placed);
  placed += group.count;
  groups.push_back(group);
  return group.count == wanted;
}

LevelData parseLevel(const std::wstring& fileName) {
  PropertyFile file(fileName);
  LevelData level;
  level.levelFile = fileName;
  level.scriptFile = file.optionalText(L"TILE_EVENT_SCRIPT_PATH");
  level.tiledMapFile = file.optionalText(L"TILED_MAP_PATH");
  // A Tiled map replaces the layer, player, bots, events and objectives files, which are then
  // never read. Only scriptFile and tiledMapFile come from the level file itself.
  if (!level.tiledMapFile.empty()) {
    TiledMapReader::read(level.tiledMapFile, level);
    return level;
  }
  level.layerFile = file.text(L"TILE_LAYER_PATH");
  level.playerFile = file.text(L"PLAYER_PATH");
  level.botsFile = file.text(L"DOG_BOT_LOCATIONS");
  level.eventsFile = file.text(L"EVENTS_PATH");
  level.layer = parseTiledLayer(level.layerFile);
  level.player = parsePlayer(level.playerFile);
  level.bots = parseBotPlacements(level.botsFile);
  level.eventTileImagePath = parseEventTileImage(level.eventsFile);
  // Optional key: an empty name makes parseObjectiveTexts return no texts without reading
  // anything.
  level.objectivesFile = file.optionalText(L"OBJECTIVES_PATH");
  level.objectiveTexts = parseObjectiveTexts(level.objectivesFile);
  return level;
}

TiledLayerData parseTiledLayer(const std::wstring& fileName) {
  PropertyFile file(fileName);
  TiledLayerData layer;
  // Held to a size the game can build and step: a slip of the keyboard in a level file must not
  // make millions of tiles and fog cells.
  const PropertyValues::IntegerRange side{0, TiledLayerData::MAX_SIZE};
  layer.columns = file.number(L"NUM_COLUMNS", side);
  layer.rows = file.number(L"NUM_ROWS", side);
  layer.tileWidth = file.number(L"TILE_WIDTH", side);
  layer.tileHeight = file.number(L"TILE_HEIGHT", side);
  layer.z = file.number(L"Z_LAYER", ValueRanges::DEPTH);
  layer.gridFile = file.text(L"TILE_GRID_FILE");
  // The grid's length is not checked against NUM_COLUMNS * NUM_ROWS here; typeAt copes with
  // either.
  GameDataLoader::loadIntegerGrid(layer.grid, layer.gridFile);
  layer.texturesFile = file.text(L"TILE_TEXTURES_FILE");
  layer.collidableFile = file.text(L"COLLIDABLE_TILES_FILE");
  layer.tiles = parseTileSet(layer.texturesFile, layer.collidableFile);
  layer.fogImagePath = file.text(L"FOG_OF_WAR_IMAGE_PATH");
  return layer;
}

TileSet parseTileSet(const std::wstring& textureFileName, const std::wstring& collidableFileName) {
  // Only real entries take a position: a comment line must not shift every tile after it.
  PropertyMap textures;
  GameDataLoader::loadEntries(textures, textureFileName);
  PropertyMap collidables;
  GameDataLoader::loadEntries(collidables, collidableFileName);
  TileSet tiles;
  // Side by side in key order; a collidable file that ends early leaves the rest passable.
  auto collidable = skipBlank(collidables.cbegin(), collidables);
  for (auto texture = skipBlank(textures.cbegin(), textures); texture != textures.end();
       texture = skipBlank(std::next(texture), textures)) {
    // Once false, the flag stays false. It also turns false when the collidable file runs out
    // before the texture file.
    tiles.collidableKeysMatch = tiles.collidableKeysMatch && collidable != collidables.end() &&
                                collidable->first == texture->first;
    const bool marked = collidable != collidables.end() && collidable->second == COLLIDABLE;
    // The collidable entry moves on before the empty-path skip, so the two files stay paired by
    // position even where a texture names no image.
    if (collidable != collidables.end()) collidable = skipBlank(std::next(collidable), collidables);
    if (texture->second.empty()) continue;
    auto type = std::find_if(tiles.types.begin(), tiles.types.end(),
                             [&](const TileType& known) { return known.imagePath == texture->second; });
    // New paths go on the end, so a grid value is the order in which a path first appears. For A
    // to a.png, B to b.png and C to a.png, a.png is 0 and b.png is 1, and a marking on C makes
    // type 0 a wall.
    if (type == tiles.types.end()) type = tiles.types.insert(type, TileType{texture->second, false, {}});
    // A wall stays a wall whichever of its keys marks it.
    type->collidable = type->collidable || marked;
  }
  // Collidable entries left over after the last texture also mean the keys do not match.
  tiles.collidableKeysMatch = tiles.collidableKeysMatch && collidable == collidables.end();
  return tiles;
}

PlayerData parsePlayer(const std::wstring& fileName) {
  PropertyFile file(fileName);
  PlayerData player;
  player.imagePath = file.text(L"PLAYER_PATH");
  player.width = file.number(L"PLAYER_WIDTH", ValueRanges::SIZE);
  player.height = file.number(L"PLAYER_HEIGHT", ValueRanges::SIZE);
  player.x = file.number(L"PLAYER_X", ValueRanges::COORDINATE);
  player.y = file.number(L"PLAYER_Y", ValueRanges::COORDINATE);
  player.alpha = file.number(L"PLAYER_ALPHA", ValueRanges::CHANNEL);
  player.velocityX = file.real(L"PLAYER_VELOCITY_X", ValueRanges::SPEED);
  player.velocityY = file.real(L"PLAYER_VELOCITY_Y", ValueRanges::SPEED);
  player.accelerationX = file.real(L"PLAYER_ACCELERATION_X", ValueRanges::SPEED);
  player.accelerationY = file.real(L"PLAYER_ACCELERATION_Y", ValueRanges::SPEED);
  return player;
}

BotPlacements parseBotPlacements(const std::wstring& fileName) {
  std::vector<uint32_t> numbers;
  GameDataLoader::loadIntegerGrid(numbers, fileName);
  BotPlacements placements;
  bool capped = false;
  size_t i = 0;
  for (; i + PLACEMENT_SIZE <= numbers.size(); i += PLACEMENT_SIZE) {
    // add runs before the || so that every group is stored. capped then remembers any group that
    // took fewer bots. The Tiled line is 0 for a placement file.
    capped = !placements.add({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3], 0}) || capped;
  }
  // With 10 numbers, two groups are read and 2 numbers are left over.
  placements.trailingNumbers = numbers.size() - i;
  if (capped) {
    Log::problem(WideText::narrow(fileName), "more than " + std::to_string(BotPlacements::MAX_BOTS) +
                                                 " bots; the groups past them place fewer or none");
  }
  return placements;
}

std::wstring parseEventTileImage(const std::wstring& fileName) {
  return PropertyFile(fileName).text(L"BLUE_TILE_PATH");
}

std::vector<std::wstring> parseObjectiveTexts(const std::wstring& fileName) {
  std::vector<std::wstring> texts;
  if (fileName.empty()) return texts;
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  for (;;) {
    // Keys are tried from OBJECTIVE_1 upward, and the first one missing ends the list. With
    // OBJECTIVE_1 and OBJECTIVE_3 only, one text is read.
    const auto entry = properties.find(L"OBJECTIVE_" + std::to_wstring(texts.size() + 1));
    if (entry == properties.end()) return texts;
    texts.push_back(entry->second);
  }
}
