/*
 * Reads a Tiled map, parsed with pugixml, into LevelData. A Reader loads the file, checks the
 * map's orientation and size, and gathers tile types from embedded or external tilesets into a
 * table from gid to type. It then reads the map's properties, walks its layers and object groups,
 * and finally decodes the first tile layer's grid through that table. Problems are logged with the
 * file and line: small ones skip their element, while those that stop the map return false. Most
 * of those go through refuse, which first empties the layer, bots, markers, decorations and player
 * position.
 */
#include "data/TiledMapReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "data/DecimalText.h"
#include "data/LevelData.h"
#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/PropertyValues.h"
#include "data/ValueRanges.h"
#include "data/WideText.h"

namespace {
// The high bits of a gid turn the tile: flipped across, down, on its diagonal, or (hexagonal maps)
// by 120 degrees. Vexmoor draws tiles unturned.
constexpr uint32_t TURN_BITS = 0xF0000000u;
constexpr uint32_t NO_TILE = 0xFFFFFFFFu;  // a grid value that names no tile type

// One XML file read whole, kept for the line numbers of its elements.
struct XmlFile {
  std::string name;  // as the data files name it
  std::string text;
  pugi::xml_document document;

  // offset_debug gives the node's byte offset in the parsed text. Counting the newlines before it
  // gives a line number from 1.
  uint32_t lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
  uint32_t lineAt(ptrdiff_t offset) const {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return static_cast<uint32_t>(std::count(text.begin(), end, '\n') + 1);
  }
  void problem(const pugi::xml_node& node, const std::string& message) const {
    Log::problem(name, "line " + std::to_string(lineOf(node)) + ": " + message);
  }
  // Reads and parses the file; why not, when it cannot be read ("does not exist") or is not XML
  // ("line 7: not readable XML: ...").
  std::optional<std::string> load(const std::string& fileName) {
    name = fileName;
    // A returned reason means there is no text to parse; the caller logs it.
    if (std::optional<std::string> why = MediaFile::read(name, text, TiledMapReader::MAX_BYTES)) return why;
    // The text stays in the struct so that lineAt counts newlines in the same bytes that pugixml
    // parsed.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    // result.offset is where parsing stopped, turned into a line for the message.
    if (!result) return "line " + std::to_string(lineAt(result.offset)) + ": not readable XML: " + result.description();
    return std::nullopt;
  }
};

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

// A whole attribute as a number, or nothing when it is absent or holds anything else.
template <typename Number>
std::optional<Number> numberOf(const pugi::xml_attribute& attribute) {
  // pugixml gives an empty string as the value of an absent attribute, so the text can be taken
  // before the check.
  const char* text = attribute.value();
  const char* end = text + std::char_traits<char>::length(text);
  if (!attribute) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    return DecimalText::parse(std::string_view(text, static_cast<size_t>(end - text)));
  } else {
    Number number{};
    // from_chars must use up the whole text: "12px", " 12" and "+5" all fail. So does a value
    // outside Number's range, which sets the error.
    const auto [stop, error] = std::from_chars(text, end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
  }
}

// The folder a file's relative paths start from, and such a path as the data files name it.
std::string resolve(const std::string& baseFile, const char* path) {
  const std::filesystem::path relative(path);
  // Empty and absolute paths are returned as written. Any other path is joined to the base file's
  // folder and normalised: base "maps/a.tmx" with "../img/t.png" gives "img/t.png".
  if (relative.empty() || relative.is_absolute()) return relative.generic_string();
  return (std::filesystem::path(baseFile).parent_path() / relative).lexically_normal().generic_string();
}

// An object's class: Tiled 1.9 and later write `class`, Tiled 1.8 `type`.
const char* classOf(const pugi::xml_node& object) {
  const char* name = object.attribute("class").value();
  // When class is empty, type is used instead.
  return *name != '\0' ? name : object.attribute("type").value();
}

std::string objectName(const pugi::xml_node& object) {
  // Gives text such as `object 12 "door"`; the quoted part appears only when the name is
  // non-empty.
  std::string name = "object ";
  name += object.attribute("id").value();
  if (*object.attribute("name").value() != '\0') {
    name += ' ';
    name += quoted(object.attribute("name").value());
  }
  return name;
}

// A property of a map, tile or object element, by name; an empty node when it has none.
pugi::xml_node propertyOf(const pugi::xml_node& owner, const char* name) {
  return owner.child("properties").find_child_by_attribute("property", "name", name);
}

// A property's value: its attribute, or its text (Tiled writes text of several lines so).
const char* propertyValue(const pugi::xml_node& property) {
  const pugi::xml_attribute value = property.attribute("value");
  // child_value is the element's first text child, so a value written as text is read whole.
  return value ? value.value() : property.child_value();
}

// Decodes standard base64; nothing when a character is not of it.
std::optional<std::string> decodeBase64(std::string_view text) {
  std::string bytes;
  uint32_t bits = 0;
  int32_t held = 0;
  for (const char c : text) {
    int32_t value;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    else return std::nullopt;
    // Each character adds 6 bits. Whenever 8 or more are held, the top 8 of them become a byte,
    // leaving fewer than 8, so four characters give three bytes. Bits shifted off the top of the
    // 32-bit word are never read again, and leftover bits at the end are dropped.
    bits = (bits << 6) | static_cast<uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
    }
  }
  return bytes;
}

// Holds one map's XML and the state that the reading steps share: the gid table that tilesets fill
// and that the grid and decorations read, the map properties, and flags that keep a repeated
// problem to one line.
class Reader {
 public:
  // The file is loaded here. On failure the reason is logged and read() returns false without
  // touching the level.
  Reader(const std::wstring& fileName, LevelData& level) : level(level) {
    const std::optional<std::string> why = map.load(WideText::narrow(fileName));
    if (why) Log::problem(map.name, *why);
    ok = !why;
  }

  bool read() {
    if (!ok) return false;
    const pugi::xml_node root = map.document.document_element();
    if (std::string(root.name()) != "map") return refuse(root, "not a Tiled map: its root element is <" + std::string(root.name()) + ">");
    // Map attributes come first: the tile sizes feed collection tilesets and object positions, and
    // the columns and rows feed the grid-size check.
    if (!readMapAttributes(root)) return false;
    // Every tileset is read before any layer or object, so every gid lookup sees the full table
    // whatever the element order.
    for (const pugi::xml_node tileset : root.children("tileset")) readTileset(tileset);
    readProperties(root);
    pugi::xml_node grid;
    // Children are walked in document order. The first tile layer is only remembered here and
    // decoded after the loop.
    for (const pugi::xml_node child : root.children()) {
      const std::string kind = child.name();
      if (kind == "layer" && !grid) {
        grid = child;
      } else if (kind == "layer") {
        map.problem(child, "tile layer " + quoted(child.attribute("name").value()) +
                               ": only the first tile layer is used; this one is ignored (place decorations as tile objects)");
      } else if (kind == "objectgroup") {
        for (const pugi::xml_node object : child.children("object")) readObject(object);
      } else if (kind == "imagelayer" || kind == "group") {
        map.problem(child, kind + " " + quoted(child.attribute("name").value()) + ": not used by Vexmoor; ignored");
      }
    }
    if (!grid) return refuse(root, "the map has no tile layer");
    if (!readGrid(grid)) return false;
    // A map with no player is still played.
    if (!playerPlaced) map.problem(root, "no object of class player: the player starts at (0, 0)");
    return true;
  }

 private:
  // Logs the cause and returns false, so callers can return its result directly.
  bool refuse(const pugi::xml_node& node, const std::string& why) {
    map.problem(node, why + "; the map is not played");
    // Nothing of it is played: what was read before the cause goes too.
    level.layer = TiledLayerData{};
    level.bots = BotPlacements{};
    level.markers.clear();
    level.decorations.clear();
    level.player.x = level.player.y = 0;
    return false;
  }

  // A number attribute of the node held to the range; a missing or unreadable one is said (naming
  // it as `what`) and refused.
  static std::optional<int32_t> numberIn(const XmlFile& file, const pugi::xml_node& node, const std::string& what,
                                         const pugi::xml_attribute& attribute, PropertyValues::IntegerRange range) {
    // The value is parsed as 64-bit, so a number past int32 is still reported with its value and
    // held to the range rather than refused.
    const std::optional<int64_t> number = numberOf<int64_t>(attribute);
    // A missing or malformed attribute gives nothing, and the caller refuses. An out-of-range one
    // gives the nearer end: with 0..255, "300" logs "X 300 is more than 255; using 255" and yields
    // 255.
    if (!attribute) {
      file.problem(node, what + " is missing");
    } else if (!number) {
      // The value shown is cut to 40 characters to keep the line short.
      file.problem(node, what + ": '" + std::string(attribute.value()).substr(0, 40) + "' is not a whole number");
    } else if (*number < range.lowest || *number > range.highest) {
      const bool above = *number > range.highest;
      const int32_t held = above ? range.highest : range.lowest;
      file.problem(node, what + " " + std::to_string(*number) + " is " + (above ? "more" : "less") + " than " +
                             std::to_string(held) + "; using " + std::to_string(held));
      return held;
    } else {
      return static_cast<int32_t>(*number);
    }
    return std::nullopt;
  }

  static std::optional<int32_t> attributeIn(const XmlFile& file, const pugi::xml_node& node, const char* name,
                                            PropertyValues::IntegerRange range) {
    // Here what names the element and the attribute, as in "map width".
    return numberIn(file, node, std::string(node.name()) + " " + name, node.attribute(name), range);
  }

  bool readMapAttributes(const pugi::xml_node& root) {
    const std::string orientation = root.attribute("orientation").value();
    if (orientation != "orthogonal") return refuse(root, "map orientation " + quoted(orientation.c_str()) + ": only orthogonal maps are played");
    if (std::string(root.attribute("infinite").value()) == "1") return refuse(root, "the map is infinite: only fixed-size maps are played");
    // Sides from 0 are accepted here; a map of 0 columns or rows expects 0 cells.
    const PropertyValues::IntegerRange side{0, TiledLayerData::MAX_SIZE};
    const std::optional<int32_t> columns = attributeIn(map, root, "width", side);
    const std::optional<int32_t> rows = attributeIn(map, root, "height", side);
    const std::optional<int32_t> tileWidth = attributeIn(map, root, "tilewidth", side);
    const std::optional<int32_t> tileHeight = attributeIn(map, root, "tileheight", side);
    // Each unusable one has said so: that is the root cause of the map not being played.
    if (!columns || !rows || !tileWidth || !tileHeight) return false;
    TiledLayerData& layer = level.layer;
    layer.columns = *columns;
    layer.rows = *rows;
    layer.tileWidth = *tileWidth;
    layer.tileHeight = *tileHeight;
    return true;
  }

  void readTileset(const pugi::xml_node& reference) {
    const std::optional<uint32_t> firstGid = numberOf<uint32_t>(reference.attribute("firstgid"));
    // A firstgid of 0 would let gid 0, the empty cell, name a tile. One at or above TURN_BITS
    // would overlap the turn bits.
    if (!firstGid || *firstGid == 0 || *firstGid >= TURN_BITS) {
      map.problem(reference, "tileset: firstgid '" + std::string(reference.attribute("firstgid").value()) +
                                 "' is not a tile number; its tiles are left out");
      return;
    }
    // A tileset without source is embedded in the map, so its lines are the map's lines.
    if (!reference.attribute("source")) {
      readTiles(map, reference, *firstGid);
      return;
    }
    XmlFile external;
    const char* source = reference.attribute("source").value();
    // The path is recorded even when loading the file then fails.
    level.tilesetFiles.push_back(WideText::widen(resolve(map.name, source)));
    // The tiles it would have given are said once, here: the cells and objects that name them
    // are its consequences.
    if (const std::optional<std::string> why = external.load(resolve(map.name, source))) {
      // This flag silences the later reports of unknown gids in cells and decorations, since they
      // follow from this one.
      tilesetsMissing = true;
      // A reason starting with "line " came from parsing, so it is logged against the tileset file
      // itself. Other reasons are logged at the map's element that refers to it.
      if (why->rfind("line ", 0) == 0) {
        Log::problem(external.name, *why + "; its tiles are left out");
      } else {
        map.problem(reference, "tileset " + quoted(source) + " cannot be read (" + *why + "); its tiles are left out");
      }
      return;
    }
    const pugi::xml_node tileset = external.document.document_element();
    if (std::string(tileset.name()) != "tileset") {
      tilesetsMissing = true;
      external.problem(tileset, "not a Tiled tileset; its tiles are left out");
      return;
    }
    readTiles(external, tileset, *firstGid);
  }

  // Handles two shapes of tileset. In a collection, each tile element has its own image and id,
  // and each image is taken at the map's tile size. Otherwise one image is cut into a grid of
  // tilecount tiles.
  void readTiles(const XmlFile& file, const pugi::xml_node& tileset, uint32_t firstGid) {
    const std::string name = "tileset " + quoted(tileset.attribute("name").value());
    const pugi::xml_node image = tileset.child("image");
    if (!image) {
      // A collection of images: each tile names its own.
      for (const pugi::xml_node tile : tileset.children("tile")) {
        const std::optional<uint32_t> id = numberOf<uint32_t>(tile.attribute("id"));
        const pugi::xml_node tileImage = tile.child("image");
        if (!id || !tileImage) {
          file.problem(tile, name + ": a tile without an id or an image is left out");
          continue;
        }
        const std::wstring path = WideText::widen(resolve(file.name, tileImage.attribute("source").value()));
        addImage(file, tileImage, path, {0, 0, level.layer.tileWidth, level.layer.tileHeight});
        addTile(file, tile, firstGid, *id, TileType{path, false, {}});
      }
      return;
    }
    // One image cut into tiles, left to right and top to bottom, ids in that order.
    const PropertyValues::IntegerRange side{1, TiledLayerData::MAX_SIZE};
    // The tile-count limit also bounds columns.
    const PropertyValues::IntegerRange count{0, static_cast<int32_t>(TiledMapReader::MAX_TILE_TYPES)};
    const PropertyValues::IntegerRange gap{0, TiledLayerData::MAX_SIZE};
    const std::optional<int32_t> width = attributeIn(file, tileset, "tilewidth", side);
    const std::optional<int32_t> height = attributeIn(file, tileset, "tileheight", side);
    const std::optional<int32_t> tiles = attributeIn(file, tileset, "tilecount", count);
    const std::optional<int32_t> columns = attributeIn(file, tileset, "columns", count);
    // spacing and margin are optional: absent or unparsable, each reads 0.
    const int32_t spacing = numberOf<int32_t>(tileset.attribute("spacing")).value_or(0);
    const int32_t margin = numberOf<int32_t>(tileset.attribute("margin")).value_or(0);
    // Zero columns is refused because the row count below divides by it.
    if (!width || !height || !tiles || !columns || *columns == 0 || spacing < gap.lowest || spacing > gap.highest ||
        margin < gap.lowest || margin > gap.highest) {
      file.problem(tileset, name + ": its tiles cannot be cut from its image; they are left out");
      return;
    }
    const std::wstring path = WideText::widen(resolve(file.name, image.attribute("source").value()));
    // The rows are rounded up: 10 tiles in 4 columns give 3 rows.
    const int32_t rows = (*tiles + *columns - 1) / *columns;
    addImage(file, image, path,
             {0, 0, margin + *columns * (*width + spacing) - spacing, margin + rows * (*height + spacing) - spacing}, true);
    for (int32_t id = 0; id < *tiles; ++id) {
      // Tile id sits at column id % columns and row id / columns. For id 5 with 4 columns, size
      // 16, spacing 2 and margin 1, that gives x = 1 + 1 × 18 = 19 and y = 19.
      const ImageRegion region{margin + id % *columns * (*width + spacing), margin + id / *columns * (*height + spacing),
                               *width, *height};
      // A tile element with the same id, if there is one, supplies the collidable property.
      // Without one the node is empty and the tile is not collidable.
      addTile(file, tileset.find_child_by_attribute("tile", "id", std::to_string(id).c_str()), firstGid,
              static_cast<uint32_t>(id), TileType{path, false, region});
    }
  }

  void addImage(const XmlFile& file, const pugi::xml_node& image, const std::wstring& path, ImageRegion taken,
                bool cut = false) {
    level.tileImages.push_back(
        TileImageSource{path, WideText::widen(file.name), file.lineOf(image), cut, taken.width, taken.height});
  }

  void addTile(const XmlFile& file, const pugi::xml_node& tile, uint32_t firstGid, uint32_t id, TileType type) {
    TileSet& tiles = level.layer.tiles;
    // Once MAX_TILE_TYPES is reached the rest are dropped; tooManyTiles keeps the message to one
    // line.
    if (tiles.types.size() >= TiledMapReader::MAX_TILE_TYPES) {
      if (!tooManyTiles) file.problem(tile, "more than " + std::to_string(TiledMapReader::MAX_TILE_TYPES) + " tiles; the rest are left out");
      tooManyTiles = true;
      return;
    }
    // firstGid + id must stay below TURN_BITS, since a larger sum would carry turn bits. Such
    // tiles are skipped without a line.
    if (id >= TURN_BITS - firstGid) return;  // its gid could not be written
    // Only the exact text "true" makes a tile collidable.
    type.collidable = std::string(propertyValue(propertyOf(tile, "collidable"))) == "true";
    // A gid's grid value is the tile's index in types, taken before the push.
    typeOfGid[firstGid + id] = static_cast<uint32_t>(tiles.types.size());
    tiles.types.push_back(std::move(type));
  }

  void readProperties(const pugi::xml_node& root) {
    for (const pugi::xml_node property : root.child("properties").children("property")) {
      const std::wstring key = WideText::widen(property.attribute("name").value());
      const char* value = propertyValue(property);
      const bool file = std::string(property.attribute("type").value()) == "file";
      // Paths stay the bytes the file system takes; texts are UTF-8, as XML holds them.
      properties[key] = file ? WideText::widen(resolve(map.name, value)) : WideText::fromUtf8(value);
      // Nodes are kept so that number() can point its messages at the property's own line.
      propertyNodes[key] = property;
    }
    // With no properties element, messages about missing properties point at the map element.
    propertiesNode = root.child("properties") ? root.child("properties") : root;
    TiledLayerData& layer = level.layer;
    layer.fogImagePath = text(L"FOG_OF_WAR_IMAGE_PATH", true);
    // Z_LAYER may be left out without a line; it then reads 0 held to DEPTH.
    layer.z = number(L"Z_LAYER", ValueRanges::DEPTH, false);
    level.eventTileImagePath = text(L"BLUE_TILE_PATH", true);
    level.player.imagePath = text(L"PLAYER_PATH", true);
    level.player.width = number(L"PLAYER_WIDTH", ValueRanges::SIZE, true);
    level.player.height = number(L"PLAYER_HEIGHT", ValueRanges::SIZE, true);
    level.player.alpha = number(L"PLAYER_ALPHA", ValueRanges::CHANNEL, true);
    const std::wstring script = text(L"TILE_EVENT_SCRIPT_PATH", false);
    // An absent or empty script path leaves level.scriptFile as it was.
    if (!script.empty()) level.scriptFile = script;
    // OBJECTIVE_1, OBJECTIVE_2 and so on are taken in turn until the first absent number, so a gap
    // ends the list: with 1, 2 and 4, only two are read.
    for (;;) {
      const auto entry = properties.find(L"OBJECTIVE_" + std::to_wstring(level.objectiveTexts.size() + 1));
      if (entry == properties.end()) break;
      level.objectiveTexts.push_back(entry->second);
    }
  }

  std::wstring text(const std::wstring& key, bool needed) {
    const auto entry = properties.find(key);
    if (entry != properties.end()) return entry->second;
    if (needed) map.problem(propertiesNode, "map property " + WideText::narrow(key) + " is missing");
    return std::wstring();
  }

  // An absent key reads 0 held to the range, so 1..8 gives 1. A key that is present but unreadable
  // falls back the same way after numberIn has reported it.
  int32_t number(const std::wstring& key, PropertyValues::IntegerRange range, bool needed) {
    if (properties.count(key) == 0) {
      // Called only for its report of a missing key.
      text(key, needed);
      return std::clamp(0, range.lowest, range.highest);
    }
    const pugi::xml_node property = propertyNodes[key];
    const std::optional<int32_t> value = numberIn(map, property, WideText::narrow(key), property.attribute("value"), range);
    return value.value_or(std::clamp(0, range.lowest, range.highest));
  }

  bool readGrid(const pugi::xml_node& layerNode) {
    const std::string name = "tile layer " + quoted(layerNode.attribute("name").value());
    const pugi::xml_node data = layerNode.child("data");
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    std::vector<uint32_t> gids;
    // Chunks and compression are refused before decoding, so no gids are read from them.
    if (data.child("chunk")) return refuse(data, name + ": chunks belong to infinite maps");
    if (!compression.empty()) {
      return refuse(data, name + ": compression " + quoted(compression.c_str()) +
                              " is not read; save the layer as CSV (Map Properties, Tile Layer Format)");
    }
    if (encoding == "csv") {
      if (!readCsv(data, name, gids)) return false;
    } else if (encoding == "base64") {
      const std::optional<std::string> bytes = decodeBase64(data.child_value());
      // Each cell is four bytes, so a length that does not divide by 4 cannot be split.
      if (!bytes || bytes->size() % 4 != 0) return refuse(data, name + ": its base64 data cannot be decoded");
      for (size_t i = 0; i < bytes->size(); i += 4) {
        const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i + at])); };
        // Little-endian: byte 0 is the lowest.
        gids.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
      }
    } else if (encoding.empty()) {
      for (const pugi::xml_node tile : data.children("tile")) {
        // An absent or unparsable gid reads 0.
        gids.push_back(numberOf<uint32_t>(tile.attribute("gid")).value_or(0));
      }
    } else {
      return refuse(data, name + ": encoding " + quoted(encoding.c_str()) + " is not read");
    }
    TiledLayerData& layer = level.layer;
    // The product is taken in size_t, so large sides do not overflow int32.
    const size_t cells = static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows);
    if (gids.size() != cells) {
      map.problem(data, name + " has " + std::to_string(gids.size()) + " tiles; the map has " + std::to_string(cells) +
                            " (" + std::to_string(layer.columns) + " x " + std::to_string(layer.rows) +
                            "): missing tiles are empty, extra ones left out");
      // Only extra gids are cut here; a shorter list stays as it is.
      gids.resize(std::min(gids.size(), cells));
    }
    size_t turned = 0;
    size_t unknown = 0;
    for (uint32_t gid : gids) {
      turned += (gid & TURN_BITS) != 0 ? 1 : 0;
      // Turn bits are masked off before the lookup, so a flipped tile still finds its type. Gid 0
      // matches no entry, because every firstgid is at least 1, and gives NO_TILE.
      const uint32_t value = tileOf(gid & ~TURN_BITS);
      // Only nonzero gids count as unknown; 0 is an empty cell.
      unknown += gid != 0 && value == NO_TILE ? 1 : 0;
      layer.grid.push_back(value);
    }
    if (turned > 0) map.problem(data, name + ": " + std::to_string(turned) + " flipped or rotated tiles are drawn unturned");
    // Left unsaid when a tileset failed to load, as that file's own line already accounts for
    // these cells.
    if (unknown > 0 && !tilesetsMissing) map.problem(data, name + ": " + std::to_string(unknown) + " tiles name no tile of a tileset; they are left empty");
    return true;
  }

  bool readCsv(const pugi::xml_node& data, const std::string& name, std::vector<uint32_t>& gids) {
    const std::string_view text = data.child_value();
    size_t at = 0;
    while (at < text.size()) {
      // When no comma remains, end is the text's size, so the last cell runs to the end.
      const size_t end = std::min(text.find(',', at), text.size());
      std::string_view cell = text.substr(at, end - at);
      const size_t first = cell.find_first_not_of(" \t\r\n");
      const size_t last = cell.find_last_not_of(" \t\r\n");
      // A cell of only white space becomes empty.
      cell = first == std::string_view::npos ? std::string_view() : cell.substr(first, last - first + 1);
      at = end + 1;
      // Text after the last comma that is empty once trimmed ends the list. An empty cell
      // elsewhere, as in "1,,2", is refused below.
      if (cell.empty() && end == text.size()) break;  // the text after the last comma
      uint32_t gid = 0;
      // A value past the uint32 range sets the error and is refused as not a tile number.
      const auto [stop, error] = std::from_chars(cell.data(), cell.data() + cell.size(), gid);
      if (cell.empty() || error != std::errc() || stop != cell.data() + cell.size()) {
        return refuse(data, name + ": '" + std::string(cell.substr(0, 20)) + "' is not a tile number");
      }
      gids.push_back(gid);
    }
    return true;
  }

  uint32_t tileOf(uint32_t gid) const {
    const auto type = typeOfGid.find(gid);
    return type == typeOfGid.end() ? NO_TILE : type->second;
  }

  // The object's position in pixels: a tile object's (x, y) is its bottom-left corner, Tiled's
  // way; every other object's is its top-left corner or its point.
  std::optional<std::pair<double, double>> positionOf(const pugi::xml_node& object, const std::string& name) {
    const std::optional<double> x = numberOf<double>(object.attribute("x"));
    const std::optional<double> y = numberOf<double>(object.attribute("y"));
    const double limit = ValueRanges::MAX_COORDINATE;
    // Positions that are not finite or lie beyond MAX_COORDINATE are refused, which keeps the
    // rounding and casts later in range.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || std::fabs(*x) > limit || std::fabs(*y) > limit) {
      map.problem(object, name + ": its position is not a pair of numbers within the map's reach; ignored");
      return std::nullopt;
    }
    double top = *y;
    // A tile object is lifted by its height, or by the map's tile height when it gives none: y 64
    // with height 32 gives a top of 32.
    if (object.attribute("gid")) top -= numberOf<double>(object.attribute("height")).value_or(level.layer.tileHeight);
    // Lifting can pass −limit, so the top is held to the limit again.
    return std::make_pair(*x, std::clamp(top, -limit, limit));
  }

  // The tile under the position, inside the map; nothing (said) outside it.
  std::optional<TilePoint> tileAt(const pugi::xml_node& object, const std::string& name) {
    const auto position = positionOf(object, name);
    if (!position) return std::nullopt;
    // Floor, not truncation, so a position just left of or above 0 lands in a negative cell and is
    // refused.
    const TilePoint tile{static_cast<int32_t>(std::floor(position->first / TiledMapReader::OBJECT_TILE)),
                         static_cast<int32_t>(std::floor(position->second / TiledMapReader::OBJECT_TILE))};
    const TiledLayerData& layer = level.layer;
    // The bounds are compared in pixels and in 64 bits: the cell times OBJECT_TILE against the
    // columns times tileWidth, and likewise for rows.
    if (tile.column < 0 || tile.row < 0 || int64_t{tile.column} * TiledMapReader::OBJECT_TILE >= int64_t{layer.columns} * layer.tileWidth ||
        int64_t{tile.row} * TiledMapReader::OBJECT_TILE >= int64_t{layer.rows} * layer.tileHeight) {
      map.problem(object, name + ": stands outside the map; ignored");
      return std::nullopt;
    }
    return tile;
  }

  void readObject(const pugi::xml_node& object) {
    const std::string kind = classOf(object);
    const std::string name = objectName(object) + " of class " + quoted(kind.c_str());
    if (kind == "player") {
      readPlayer(object, name);
    } else if (kind == "bot") {
      readBot(object, name);
    } else if (kind == "marker") {
      readMarker(object, name);
    } else if (kind == "decoration") {
      readDecoration(object, name);
    } else {
      // Unknown classes are logged by object name alone, then ignored.
      map.problem(object, objectName(object) + ": class " + quoted(kind.c_str()) +
                              " is not one Vexmoor knows (player, bot, marker, decoration); ignored");
    }
  }

  void readPlayer(const pugi::xml_node& object, const std::string& name) {
    // Only the first player object counts.
    if (playerPlaced) {
      map.problem(object, name + ": the map has a player already; ignored");
      return;
    }
    const auto position = positionOf(object, name);
    if (!position) return;
    // The player keeps its pixel position, rounded to the nearest whole pixel, not a tile cell.
    level.player.x = static_cast<int32_t>(std::lround(position->first));
    level.player.y = static_cast<int32_t>(std::lround(position->second));
    playerPlaced = true;
  }

  void readBot(const pugi::xml_node& object, const std::string& name) {
    const std::string kind = propertyValue(propertyOf(object, "kind"));
    // count is taken only from the property's value attribute.
    const std::optional<uint32_t> count = numberOf<uint32_t>(propertyOf(object, "count").attribute("value"));
    // Only "wandering" and "stealth" give kind numbers (3 and 4). Any other text gives 0, which is
    // refused.
    const uint32_t kindNumber = kind == "wandering" ? 3 : kind == "stealth" ? 4 : 0;
    if (kindNumber == 0 || !count) {
      map.problem(object, name + ": needs property kind (wandering or stealth) and a whole number count; ignored");
      return;
    }
    const std::optional<TilePoint> tile = tileAt(object, name);
    if (!tile) return;
    // A false return from add is logged once; botsCapped keeps later ones quiet.
    if (!level.bots.add({kindNumber, *count, static_cast<uint32_t>(tile->column), static_cast<uint32_t>(tile->row),
                         map.lineOf(object)}) &&
        !botsCapped) {
      map.problem(object, name + ": more than " + std::to_string(BotPlacements::MAX_BOTS) +
                              " bots; the groups past them place fewer or none");
      botsCapped = true;
    }
  }

  void readMarker(const pugi::xml_node& object, const std::string& name) {
    const std::optional<int32_t> order = numberOf<int32_t>(propertyOf(object, "order").attribute("value"));
    if (!order || *order < 1 || *order > TiledMapReader::MAX_MARKERS) {
      map.problem(object, name + ": needs property order 1 to " + std::to_string(TiledMapReader::MAX_MARKERS) + "; ignored");
      return;
    }
    const std::optional<TilePoint> tile = tileAt(object, name);
    if (!tile) return;
    auto& markers = level.markers;
    // The marker list grows to the highest order seen, with unset slots between. An order of 3
    // seen first gives three slots, the first two unset.
    if (markers.size() < static_cast<size_t>(*order)) markers.resize(static_cast<size_t>(*order));
    if (markers[*order - 1]) {
      map.problem(object, name + ": objective " + std::to_string(*order) + " has a marker already; ignored");
      return;
    }
    markers[*order - 1] = TilePoint{tile->column, tile->row, map.lineOf(object)};
  }

  void readDecoration(const pugi::xml_node& object, const std::string& name) {
    const std::optional<uint32_t> gid = numberOf<uint32_t>(object.attribute("gid"));
    // A missing gid, or one naming no tile, gives NO_TILE.
    const uint32_t tile = gid ? tileOf(*gid & ~TURN_BITS) : NO_TILE;
    if (tile == NO_TILE) {
      // Left unsaid when a tileset failed to load, as the gid may belong to it.
      if (!tilesetsMissing) map.problem(object, name + ": a decoration is a tile object of a tile of the map's tilesets; ignored");
      return;
    }
    if ((*gid & TURN_BITS) != 0) map.problem(object, name + ": a flipped or rotated decoration is drawn unturned");
    const auto position = positionOf(object, name);
    if (!position) return;
    // A decoration takes the map's tile size, not the object's own width and height.
    level.decorations.push_back({tile, static_cast<int32_t>(std::lround(position->first)),
                                 static_cast<int32_t>(std::lround(position->second)), level.layer.tileWidth,
                                 level.layer.tileHeight});
  }

  XmlFile map;
  LevelData& level;
  bool ok = false;
  // Set by the first player object. Later ones are refused, and read() logs a line when none came.
  bool playerPlaced = false;
  // botsCapped and tooManyTiles each keep a cap message to one line.
  bool botsCapped = false;
  bool tooManyTiles = false;
  bool tilesetsMissing = false;  // a tileset could not be read: its gids name nothing
  std::unordered_map<uint32_t, uint32_t> typeOfGid;  // gid to grid value
  PropertyMap properties;                           // the map's, paths of type file resolved
  std::map<std::wstring, pugi::xml_node> propertyNodes;  // for their lines
  pugi::xml_node propertiesNode;  // where a missing map property belongs
};
}  // namespace

// A Reader lives for one call: its constructor loads the file and read() does the rest.
bool TiledMapReader::read(const std::wstring& fileName, LevelData& level) { return Reader(fileName, level).read(); }
