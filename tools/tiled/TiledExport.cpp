/*
 * Turns parsed levels into Tiled map and tileset XML with pugixml. exportAll reads the level list,
 * parses each level, picks a unique name, runs the level's tile event script once per objective to
 * find where its markers land, and passes all of it to writeLevel. writeLevel builds the .tmx
 * document: map attributes, name-sorted properties, a tileset reference, one CSV ground layer and
 * an object group. It then writes the .tsx through writeTileset and writes the .tmx only if that
 * succeeded. Content paths go through relativeTo, which resolves them against the working
 * directory, so the content folder must be the current directory while these run.
 */
#include "tiled/TiledExport.h"

#include <pugixml.hpp>

#include <set>

#include "data/LevelList.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "world/Level.h"
#include "script/TileEventScript.h"

using WideText::narrow;

namespace {
constexpr uint32_t FIRST_GID = 1;  // the tileset's first tile; gid 0 is no tile
constexpr int32_t OBJECT_TILE = 32;  // pixels: bots and markers stand on 32-pixel tiles

// A content path as a path relative to the folder the map is written to.
std::string relativeTo(const std::filesystem::path& folder, const std::wstring& path) {
  // The path is resolved against the working directory and then made relative by text alone, with
  // no symlinks followed. For example, with working directory /c, the path images/w.png and the
  // folder /c/out, this gives ../images/w.png.
  return std::filesystem::absolute(narrow(path)).lexically_relative(folder).generic_string();
}

// A null type writes no type attribute, and Tiled then takes the property as a string.
void addProperty(pugi::xml_node properties, const std::string& name, const char* type, const std::string& value) {
  pugi::xml_node property = properties.append_child("property");
  property.append_attribute("name") = name.c_str();
  if (type != nullptr) property.append_attribute("type") = type;
  property.append_attribute("value") = value.c_str();
}

// Each object takes the current nextId and advances it, so ids run in creation order. The node is
// returned so that callers can add a name or properties.
pugi::xml_node addPoint(pugi::xml_node group, uint32_t& nextId, const char* kind, int64_t x, int64_t y) {
  pugi::xml_node object = group.append_child("object");
  object.append_attribute("id") = nextId++;
  object.append_attribute("type") = kind;
  object.append_attribute("x") = static_cast<long long>(x);
  object.append_attribute("y") = static_cast<long long>(y);
  object.append_child("point");
  return object;
}

// The file is indented with one space and encoded as UTF-8. On failure the path is logged and
// false is returned.
bool save(const pugi::xml_document& document, const std::filesystem::path& file) {
  if (document.save_file(file.c_str(), " ", pugi::format_default, pugi::encoding_utf8)) return true;
  Log::problem(file.generic_string(), "cannot be written");
  return false;
}

// A collection-of-images tileset (columns 0) with one tile per entry of tiles.types. Each tile id
// is the type's index, which is the gid that csvOf writes minus FIRST_GID. Only collidable types
// get a properties child.
bool writeTileset(const LevelData& level, const std::filesystem::path& folder, const std::string& name) {
  const TiledLayerData& layer = level.layer;
  pugi::xml_document document;
  pugi::xml_node tileset = document.append_child("tileset");
  tileset.append_attribute("version") = "1.8";
  tileset.append_attribute("tiledversion") = "1.8.2";
  tileset.append_attribute("name") = name.c_str();
  tileset.append_attribute("tilewidth") = layer.tileWidth;
  tileset.append_attribute("tileheight") = layer.tileHeight;
  tileset.append_attribute("tilecount") = static_cast<unsigned long long>(layer.tiles.types.size());
  tileset.append_attribute("columns") = 0;
  pugi::xml_node grid = tileset.append_child("grid");
  grid.append_attribute("orientation") = "orthogonal";
  grid.append_attribute("width") = 1;
  grid.append_attribute("height") = 1;
  for (size_t id = 0; id < layer.tiles.types.size(); ++id) {
    const TileType& type = layer.tiles.types[id];
    pugi::xml_node tile = tileset.append_child("tile");
    tile.append_attribute("id") = static_cast<unsigned long long>(id);
    if (type.collidable) addProperty(tile.append_child("properties"), "collidable", "bool", "true");
    pugi::xml_node image = tile.append_child("image");
    image.append_attribute("width") = layer.tileWidth;
    image.append_attribute("height") = layer.tileHeight;
    image.append_attribute("source") = relativeTo(folder, type.imagePath).c_str();
  }
  return save(document, folder / (name + ".tsx"));
}

void addMapProperties(pugi::xml_node map, const LevelData& level, const std::string& scriptFile,
                      const std::filesystem::path& folder) {
  pugi::xml_node properties = map.append_child("properties");
  // Tiled sorts them by name as it saves; so does this, so a re-save changes nothing.
  addProperty(properties, "BLUE_TILE_PATH", "file", relativeTo(folder, level.eventTileImagePath));
  addProperty(properties, "FOG_OF_WAR_IMAGE_PATH", "file", relativeTo(folder, level.layer.fogImagePath));
  for (size_t n = 0; n < level.objectiveTexts.size(); ++n) {
    addProperty(properties, "OBJECTIVE_" + std::to_string(n + 1), nullptr, WideText::toUtf8(level.objectiveTexts[n]));
  }
  addProperty(properties, "PLAYER_ALPHA", "int", std::to_string(level.player.alpha));
  addProperty(properties, "PLAYER_HEIGHT", "int", std::to_string(level.player.height));
  addProperty(properties, "PLAYER_PATH", "file", relativeTo(folder, level.player.imagePath));
  addProperty(properties, "PLAYER_WIDTH", "int", std::to_string(level.player.width));
  // Written as a plain string exactly as given, not made relative like the file properties.
  addProperty(properties, "TILE_EVENT_SCRIPT_PATH", nullptr, scriptFile);
  // Left out when the layer's z is 0.
  if (level.layer.z != 0) addProperty(properties, "Z_LAYER", "int", std::to_string(level.layer.z));
}

// The text starts with a newline, puts commas between cells and ends each row with a newline.
// Cells past the grid's end, and values that index no tile type, become 0. For example, a 2×2
// layer with grid {0,1,5} and two types gives "\n1,2,\n0,0\n".
std::string csvOf(const TiledLayerData& layer) {
  std::string csv = "\n";
  const size_t cells = static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows);
  for (size_t cell = 0; cell < cells; ++cell) {
    const uint32_t value = cell < layer.grid.size() ? layer.grid[cell] : 0xFFFFFFFFu;
    csv += std::to_string(value < layer.tiles.types.size() ? value + FIRST_GID : 0);
    if (cell + 1 < cells) csv += ',';
    // The loop only runs when cells is above 0, so columns is never 0 in this modulo.
    if ((cell + 1) % static_cast<size_t>(layer.columns) == 0) csv += '\n';
  }
  return csv;
}

// Ids start at 1 with the player start, then the bot groups, then the markers. The group's id 2
// follows the ground layer's id 1.
void addObjects(pugi::xml_node map, const LevelData& level, const std::vector<TilePoint>& markers) {
  pugi::xml_node group = map.append_child("objectgroup");
  group.append_attribute("id") = 2;
  group.append_attribute("name") = "Objects";
  uint32_t nextId = 1;
  addPoint(group, nextId, "player", level.player.x, level.player.y).append_attribute("name") = "start";
  for (const BotPlacement& bots : level.bots.groups) {
    // Other kinds place nothing in the game, so they have no object.
    const char* kind = bots.kind == 3 ? "wandering" : bots.kind == 4 ? "stealth" : nullptr;
    if (kind == nullptr || bots.count == 0) continue;
    // A bot group stands at its tile's top-left corner, and a marker at its tile's centre. For
    // column 3 and row 2, a bot is at (96,64) and a marker at (112,80).
    pugi::xml_node properties = addPoint(group, nextId, "bot", int64_t{bots.column} * OBJECT_TILE,
                                         int64_t{bots.row} * OBJECT_TILE).append_child("properties");
    addProperty(properties, "count", "int", std::to_string(bots.count));
    addProperty(properties, "kind", nullptr, kind);
  }
  for (size_t n = 0; n < markers.size(); ++n) {
    pugi::xml_node marker = addPoint(group, nextId, "marker", int64_t{markers[n].column} * OBJECT_TILE + OBJECT_TILE / 2,
                                     int64_t{markers[n].row} * OBJECT_TILE + OBJECT_TILE / 2);
    // The order is the marker's index plus one, so entry 0 is objective 1.
    addProperty(marker.append_child("properties"), "order", "int", std::to_string(n + 1));
  }
  // This is the id after the last object. For example, a player, one bot group and three markers
  // give 6.
  map.append_attribute("nextobjectid") = nextId;
}
}  // namespace

// The folder is made absolute first, so relativeTo measures against a fixed place.
bool TiledExport::writeLevel(const LevelData& level, const std::vector<TilePoint>& markers, const std::string& scriptFile,
                             const std::filesystem::path& outFolder, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::absolute(outFolder);
  const TiledLayerData& layer = level.layer;
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node map = document.append_child("map");
  map.append_attribute("version") = "1.8";
  map.append_attribute("tiledversion") = "1.8.2";
  map.append_attribute("orientation") = "orthogonal";
  map.append_attribute("renderorder") = "right-down";
  map.append_attribute("width") = layer.columns;
  map.append_attribute("height") = layer.rows;
  map.append_attribute("tilewidth") = layer.tileWidth;
  map.append_attribute("tileheight") = layer.tileHeight;
  map.append_attribute("infinite") = 0;
  // Ids 1 and 2 are taken by the ground layer and the object group.
  map.append_attribute("nextlayerid") = 3;
  addMapProperties(map, level, scriptFile, folder);
  pugi::xml_node tileset = map.append_child("tileset");
  // Must match the FIRST_GID that csvOf adds to each tile index.
  tileset.append_attribute("firstgid") = FIRST_GID;
  tileset.append_attribute("source") = (name + ".tsx").c_str();
  pugi::xml_node tiles = map.append_child("layer");
  tiles.append_attribute("id") = 1;
  tiles.append_attribute("name") = "Ground";
  tiles.append_attribute("width") = layer.columns;
  tiles.append_attribute("height") = layer.rows;
  pugi::xml_node data = tiles.append_child("data");
  data.append_attribute("encoding") = "csv";
  data.append_child(pugi::node_pcdata).set_value(csvOf(layer).c_str());
  addObjects(map, level, markers);
  std::error_code error;
  // A failure here is not checked at this point; it shows up as a logged write failure in save.
  std::filesystem::create_directories(folder, error);
  // The tileset is written first; if it fails, no map is written and false is returned.
  return writeTileset(level, folder, name) && save(document, folder / (name + ".tmx"));
}

std::vector<std::filesystem::path> TiledExport::exportAll(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> written;
  std::set<std::string> names;
  const std::vector<LevelListEntry> levels = parseLevelList(ContentFiles::LEVEL_LIST);
  for (uint32_t index = 0; index < levels.size(); ++index) {
    if (levels[index].file.empty()) continue;  // said with the paths file
    const LevelData level = parseLevel(levels[index].file);
    std::string name = std::filesystem::path(narrow(levels[index].file)).parent_path().filename().string();
    // The name is the level file's parent folder. An empty or already used name gets "level" and
    // the level's position appended. For example, two levels in folder "swamp" at indexes 0 and 4
    // become "swamp" and "swamplevel5", and a file with no parent folder at index 2 becomes
    // "level3".
    if (name.empty() || !names.insert(name).second) name += "level" + std::to_string(index + 1);
    names.insert(name);
    // A level that names no script uses the default script for its index.
    const std::string script = level.scriptFile.empty() ? Level::defaultScriptFile(index) : narrow(level.scriptFile);
    // Where the script puts its markers, as the game runs it: once for each objective.
    TileEventScript events;
    events.placeMarkers(level.markers);
    std::vector<TilePoint> markers;
    // The same TileEventScript runs the script EVENTS_PER_LEVEL times, and the marker is read
    // after each run. Its pixel position is divided by MARKER_TILE_SIZE, with integer division, to
    // give a tile.
    for (int32_t event = 1; event <= TileEventScript::EVENTS_PER_LEVEL; ++event) {
      events.runScript(script);
      const OverlayImage& marker = *events.getEventMarker();
      markers.push_back({marker.x / TileEventScript::MARKER_TILE_SIZE, marker.y / TileEventScript::MARKER_TILE_SIZE});
    }
    // Only maps whose two files were both written are listed, as absolute paths.
    if (writeLevel(level, markers, script, folder, name)) written.push_back(std::filesystem::absolute(folder) / (name + ".tmx"));
  }
  return written;
}
