#include "checker/ContentChecker.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/GameStateManager.h"
#include "audio/AudioCueTable.h"
#include "data/GameConfiguration.h"
#include "data/GameDataLoader.h"
#include "data/LevelList.h"
#include "data/PropertyLines.h"
#include "data/PropertyValues.h"
#include "data/TextFileReader.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "game/content/LevelBuilder.h"
#include "checker/ReachabilityMap.h"
#include "graphics/SdlImageProbe.h"
#include "data/MediaFile.h"
#include "sprites/SpriteKind.h"
#include "world/Level.h"
#include "script/GridUnit.h"
#include "script/TileEventScript.h"

using WideText::narrow;

namespace {
// Finer than any wall box (30 pixels), so the walk cannot step over one.
constexpr int32_t WALK_STEP = 2;
// Positions a walk may visit; a larger level (the layer's sides are held to 1024 tiles of up to
// 1024 pixels) is not walked, with a warning.
constexpr int64_t MAX_WALK_POSITIONS = 64'000'000;
// Pixels, in a straight line, from the player's start to the nearest bot a designer should place:
// 12 tiles.
constexpr int32_t START_CLEARANCE = 12 * GRID_UNIT;

using Capture = ContentReport::Capture;

// The lines of a text file, in order; none when it cannot be read (it says so itself).
std::vector<std::wstring> linesOf(const std::wstring& fileName) {
  TextFileReader reader;
  reader.openFile(fileName);
  std::vector<std::wstring> lines;
  while (reader.hasMoreLines()) lines.push_back(reader.getNextLine());
  return lines;
}

// The first line (from 1) that assigns to the name ("xCoors = {...}"), else the first that holds
// it; 0 when none does.
uint32_t definitionLine(const std::vector<std::wstring>& lines, const std::wstring& name) {
  uint32_t mentioned = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t at = lines[i].find(name);
    if (at == std::wstring::npos) continue;
    if (mentioned == 0) mentioned = static_cast<uint32_t>(i + 1);
    const size_t next = lines[i].find_first_not_of(L" \t", at + name.size());
    if (next != std::wstring::npos && lines[i][next] == L'=' && lines[i].compare(next, 2, L"==") != 0) {
      return static_cast<uint32_t>(i + 1);
    }
  }
  return mentioned;
}

// The numbers of a comma-separated file, each with the line it stands on.
struct NumberedValues {
  std::vector<uint32_t> values;
  std::vector<uint32_t> lines;
  std::vector<size_t> countOfLine;  // values on each line, by line - 1
};

NumberedValues numberedValues(const std::wstring& fileName) {
  NumberedValues numbered;
  const std::vector<std::wstring> lines = linesOf(fileName);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t before = numbered.values.size();
    GameDataLoader::scanGridLine(lines[i], numbered.values);
    numbered.lines.resize(numbered.values.size(), static_cast<uint32_t>(i + 1));
    numbered.countOfLine.push_back(numbered.values.size() - before);
  }
  return numbered;
}

// The first line (from 1) holding the text; 1, the file's start, when none does.
uint32_t lineHolding(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::wstring::npos) return static_cast<uint32_t>(i + 1);
  }
  return 1;
}

// The line of a map's property of that name.
uint32_t propertyLine(const std::vector<std::wstring>& lines, const wchar_t* name) {
  return lineHolding(lines, std::wstring(L"name=\"") + name + L"\"");
}

std::string tile(int64_t column, int64_t row) { return "tile (" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

std::string size(int32_t width, int32_t height) { return std::to_string(width) + " x " + std::to_string(height); }
}  // namespace

void ContentChecker::checkAll() {
  // Whatever the game's own code says while it reads is a problem of the content.
  Capture capture(report);
  checkConfiguration();
  const ImagePlacement objective = checkGui();
  checkLevels(objective);
  linesOf(ContentFiles::CHAT_LINES);
  checkSounds(ContentFiles::MUSIC_WAVE_BANK, ContentFiles::MUSIC_CUE_TABLE);
  checkSounds(ContentFiles::EFFECTS_WAVE_BANK, ContentFiles::EFFECTS_CUE_TABLE);
}

void ContentChecker::checkConfiguration() {
  if (!isUsableGameConfiguration(ContentFiles::CONFIGURATION)) return;
  const GameConfiguration configuration = parseGameConfiguration(ContentFiles::CONFIGURATION);
  if (!configuration.windowIconPath.empty()) {
    const PropertyLines lines(ContentFiles::CONFIGURATION);
    const SdlImageProbe::Result icon = SdlImageProbe::probe(narrow(configuration.windowIconPath));
    if (!icon.loaded) {
      report.error(narrow(ContentFiles::CONFIGURATION), lines.lineOf(L"WINDOW_ICON_PATH"),
                   "image " + narrow(configuration.windowIconPath) + " cannot be loaded: " + icon.error);
    }
  }
}

ImagePlacement ContentChecker::checkGui() {
  const GuiData gui = parseGui(ContentFiles::GUI);
  const ImagePlacement& cursor = gui.cursor.image.placement;
  checkImage(gui.cursor.file, PropertyLines(gui.cursor.file).lineOf(L"CURSOR_1_PATH"), gui.cursor.image.path,
             cursor.width, cursor.height);
  for (const ScreenData* screen : {&gui.mainMenu, &gui.controls, &gui.about, &gui.pause}) checkScreen(*screen);
  checkEndScreen(gui);
  return gui.objective;
}

void ContentChecker::checkEndScreen(const GuiData& gui) {
  // Both images are optional; one that is named must load at the size it is drawn at: the panel
  // where the pause image is, the backdrop over the whole screen (as the main menu's image is).
  const PropertyLines lines(gui.pause.file);
  const struct {
    const std::wstring& path;
    const ImagePlacement& placement;
  } images[] = {{gui.end.panelPath, gui.pause.image.placement}, {gui.end.backdropPath, gui.mainMenu.image.placement}};
  for (const auto& image : images) {
    if (!image.path.empty()) {
      checkImage(gui.pause.file, lines.lineOfValue(image.path), image.path, image.placement.width, image.placement.height);
    }
  }
}

void ContentChecker::checkScreen(const ScreenData& screen) {
  if (screen.file.empty()) return;
  const PropertyLines lines(screen.file);
  auto check = [&](const std::wstring& path, const ImagePlacement& placement) {
    checkImage(screen.file, path.empty() ? 0 : lines.lineOfValue(path), path, placement.width, placement.height);
  };
  check(screen.image.path, screen.image.placement);
  for (const ButtonData& button : screen.buttons) {
    check(button.imagePath, button.placement);
    check(button.mouseOverImagePath, button.placement);
  }
}

void ContentChecker::checkLevels(const ImagePlacement& objective) {
  const std::vector<LevelListEntry> levels = parseLevelList(ContentFiles::LEVEL_LIST);
  for (uint32_t index = 0; index < levels.size(); ++index) {
    if (levels[index].file.empty()) continue;  // reported with the paths file
    checkLevel(index, parseLevel(levels[index].file), objective);
  }
}

void ContentChecker::checkLevel(uint32_t index, const LevelData& level, const ImagePlacement& objective) {
  const TiledLayerData& layer = level.layer;
  // Without a size the layer has no tile to stand on: that is the one error, not every bot, the
  // start and each marker found outside it.
  const bool sized = checkLayerSize(level);
  if (sized) checkGrid(layer);
  checkTileSet(layer);
  checkMapTiles(level);
  if (level.tiledMapFile.empty()) {
    checkImage(level.layerFile, PropertyLines(level.layerFile).lineOf(L"FOG_OF_WAR_IMAGE_PATH"), layer.fogImagePath,
               LevelBuilder::FOG_CELL_SIZE, LevelBuilder::FOG_CELL_SIZE);
    checkImage(level.eventsFile, PropertyLines(level.eventsFile).lineOf(L"BLUE_TILE_PATH"), level.eventTileImagePath,
               TileEventScript::MARKER_TILE_SIZE, TileEventScript::MARKER_TILE_SIZE);
  } else {
    // The map's properties; a missing one has been said by the map's reader.
    const std::vector<std::wstring> map = linesOf(level.tiledMapFile);
    const auto check = [&](const wchar_t* key, const std::wstring& path, int32_t width, int32_t height) {
      if (!path.empty()) checkImage(level.tiledMapFile, propertyLine(map, key), path, width, height);
    };
    check(L"FOG_OF_WAR_IMAGE_PATH", layer.fogImagePath, LevelBuilder::FOG_CELL_SIZE, LevelBuilder::FOG_CELL_SIZE);
    check(L"BLUE_TILE_PATH", level.eventTileImagePath, TileEventScript::MARKER_TILE_SIZE, TileEventScript::MARKER_TILE_SIZE);
    check(L"PLAYER_PATH", level.player.imagePath, level.player.width, level.player.height);
  }
  if (sized) checkBots(level);

  std::optional<ReachabilityMap> walk;
  const int64_t positions = (int64_t{layer.columns} * layer.tileWidth / WALK_STEP + 1) *
                            (int64_t{layer.rows} * layer.tileHeight / WALK_STEP + 1);
  if (!sized) {
    // Nothing to walk.
  } else if (positions <= MAX_WALK_POSITIONS) {
    walk = ReachabilityMap::walkFromPlayerStart(level, WALK_STEP);
  } else {
    report.warning(narrow(level.layerFile), 0, "the level is too large to walk; what the player can reach is not checked");
  }
  // A start the player cannot stand on is the one cause: no marker is then said to be out of reach.
  const bool started = checkPlayer(level, walk ? &*walk : nullptr);
  checkScript(index, level, walk && started ? &*walk : nullptr, objective);
}

bool ContentChecker::checkLayerSize(const LevelData& level) {
  const TiledLayerData& layer = level.layer;
  if (layer.columns > 0 && layer.rows > 0 && layer.tileWidth > 0 && layer.tileHeight > 0) return true;
  // A map of no size is refused by its reader; a layer file's side that is missing, not a number
  // or below 0 has been said by the layer's reader. A side written as 0 is said here.
  if (!level.tiledMapFile.empty() || level.layerFile.empty()) return false;
  const PropertyLines lines(level.layerFile);
  for (const wchar_t* key : {L"NUM_COLUMNS", L"NUM_ROWS", L"TILE_WIDTH", L"TILE_HEIGHT"}) {
    const auto entry = lines.entries().find(key);
    if (entry == lines.entries().end() || !PropertyValues::isNumber(entry->second.value, false)) return false;
  }
  for (const wchar_t* key : {L"NUM_COLUMNS", L"NUM_ROWS", L"TILE_WIDTH", L"TILE_HEIGHT"}) {
    const PropertyLines::Entry& entry = lines.entries().at(key);
    if (PropertyValues::parseInteger(entry.value) == 0) {
      report.error(narrow(level.layerFile), entry.line, narrow(key) + " is 0: the layer has no tiles");
      return false;
    }
  }
  return false;
}

void ContentChecker::checkMapTiles(const LevelData& level) {
  for (const TileImageSource& image : level.tileImages) {
    if (!image.cut) {
      checkImage(image.file, image.line, image.imagePath, image.width, image.height);
      continue;
    }
    const std::string path = narrow(image.imagePath);
    const SdlImageProbe::Result probed = SdlImageProbe::probe(path);
    if (!probed.loaded) {
      report.error(narrow(image.file), image.line, "image " + path + " cannot be loaded: " + probed.error);
    } else if (probed.width < image.width || probed.height < image.height) {
      report.error(narrow(image.file), image.line,
                   "image " + path + " is " + size(probed.width, probed.height) + " pixels; its tiles take " +
                       size(image.width, image.height));
    }
  }
}

void ContentChecker::checkGrid(const TiledLayerData& layer) {
  if (layer.gridFile.empty()) return;
  const std::string file = narrow(layer.gridFile);
  const NumberedValues grid = numberedValues(layer.gridFile);
  const size_t needed = static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows);
  const auto columns = static_cast<size_t>(layer.columns);
  // Rows are written one a line; a line of another length is where a short or long grid shows.
  uint32_t rowsSeen = 0;
  uint32_t firstBadLine = 0;
  for (size_t i = 0; i < grid.countOfLine.size(); ++i) {
    if (grid.countOfLine[i] == 0) continue;
    ++rowsSeen;
    if (grid.countOfLine[i] != columns && firstBadLine == 0) {
      firstBadLine = static_cast<uint32_t>(i + 1);
      if (grid.values.size() == needed) {
        report.warning(file, firstBadLine, "this row has " + std::to_string(grid.countOfLine[i]) + " values, the layer " +
                                               std::to_string(layer.columns) + " columns");
      }
    }
  }
  if (grid.values.size() != needed) {
    const uint32_t line = firstBadLine != 0 ? firstBadLine : static_cast<uint32_t>(grid.countOfLine.size());
    report.error(file, line, "the grid has " + std::to_string(grid.values.size()) + " values in " + std::to_string(rowsSeen) +
                                 " rows; the layer is " + std::to_string(layer.columns) + " columns by " +
                                 std::to_string(layer.rows) + " rows (" + std::to_string(needed) + " values)");
  }
  // One message a line is enough to find it.
  uint32_t reportedLine = 0;
  for (size_t i = 0; i < grid.values.size(); ++i) {
    if (grid.values[i] < layer.tiles.types.size() || grid.lines[i] == reportedLine) continue;
    reportedLine = grid.lines[i];
    report.error(file, reportedLine, "value " + std::to_string(grid.values[i]) + " names no tile image (the tile files give " +
                                         std::to_string(layer.tiles.types.size()) + ")");
  }
}

void ContentChecker::checkTileSet(const TiledLayerData& layer) {
  if (layer.texturesFile.empty()) return;
  const PropertyLines textures(layer.texturesFile);
  for (const TileType& type : layer.tiles.types) {
    checkImage(layer.texturesFile, textures.lineOfValue(type.imagePath), type.imagePath, layer.tileWidth, layer.tileHeight);
  }
  if (layer.tiles.collidableKeysMatch || layer.collidableFile.empty()) return;
  // Where the two files part: the first position whose keys differ (blank keys take none).
  const PropertyLines collidable(layer.collidableFile);
  std::vector<std::pair<std::wstring, uint32_t>> textureKeys;
  std::vector<std::pair<std::wstring, uint32_t>> collidableKeys;
  for (const auto& [key, entry] : textures.entries()) {
    if (!key.empty()) textureKeys.emplace_back(key, entry.line);
  }
  for (const auto& [key, entry] : collidable.entries()) {
    if (!key.empty()) collidableKeys.emplace_back(key, entry.line);
  }
  size_t position = 0;
  while (position < textureKeys.size() && position < collidableKeys.size() &&
         textureKeys[position].first == collidableKeys[position].first) {
    ++position;
  }
  const std::string file = narrow(layer.collidableFile);
  const std::string pairing = "; the two files pair their tiles by position";
  if (position < collidableKeys.size()) {
    report.error(file, collidableKeys[position].second,
                 "key \"" + narrow(collidableKeys[position].first) +
                     "\" differs from the tile texture file's key at this position" + pairing);
  } else if (position < textureKeys.size()) {
    // It belongs after the last key the file has.
    const uint32_t line = collidableKeys.empty() ? 1 : collidableKeys.back().second + 1;
    report.error(file, line, "key \"" + narrow(textureKeys[position].first) + "\" is missing" + pairing);
  }
}

bool ContentChecker::checkPlayer(const LevelData& level, const ReachabilityMap* walk) {
  const PlayerData& player = level.player;
  const PropertyLines lines(level.playerFile);
  checkImage(level.playerFile, lines.lineOf(L"PLAYER_PATH"), player.imagePath, player.width, player.height);
  const bool tiled = !level.tiledMapFile.empty();
  // A start that is not a number has been said by the player's reader; where it stands is not known.
  for (const wchar_t* key : {L"PLAYER_X", L"PLAYER_Y"}) {
    const auto entry = lines.entries().find(key);
    if (!tiled && entry != lines.entries().end() && !PropertyValues::isNumber(entry->second.value, false)) return false;
  }
  if (!walk || (level.playerFile.empty() && !tiled) || walk->isReached(player.x, player.y)) return true;
  const TiledLayerData& layer = level.layer;
  const bool inside = player.x >= 0 && player.y >= 0 && player.x < layer.columns * layer.tileWidth &&
                      player.y < layer.rows * layer.tileHeight;
  // A map's player is the object of class player (Tiled 1.8 writes it as its type).
  const std::vector<std::wstring> map = tiled ? linesOf(level.tiledMapFile) : std::vector<std::wstring>{};
  const uint32_t line = !tiled ? lines.lineOf(L"PLAYER_X")
                        : lineHolding(map, L"type=\"player\"") > 1 ? lineHolding(map, L"type=\"player\"")
                                                                   : lineHolding(map, L"class=\"player\"");
  report.error(narrow(tiled ? level.tiledMapFile : level.playerFile), line,
               "the player starts at (" + std::to_string(player.x) + ", " + std::to_string(player.y) + "), " +
                   (inside ? "inside a wall" : "outside the map"));
  return false;
}

void ContentChecker::checkBots(const LevelData& level) {
  // A map's bots have their objects' lines; a placement file's, the line of each group.
  const bool tiled = !level.tiledMapFile.empty();
  if (level.botsFile.empty() && !tiled) return;
  const std::string file = narrow(tiled ? level.tiledMapFile : level.botsFile);
  const NumberedValues numbers = numberedValues(level.botsFile);
  const TiledLayerData& layer = level.layer;
  for (size_t group = 0; group < level.bots.groups.size(); ++group) {
    const BotPlacement& bots = level.bots.groups[group];
    const uint32_t line = tiled ? bots.line : numbers.lines[group * 4];
    if (bots.kind != static_cast<uint32_t>(SpriteKind::RANDOM_FLOATING_BOT) &&
        bots.kind != static_cast<uint32_t>(SpriteKind::STEALTH_BOT)) {
      report.warning(file, line, "bot kind " + std::to_string(bots.kind) + " places nothing (3 and 4 are bots)");
      continue;
    }
    const auto column = static_cast<int64_t>(bots.column);
    const auto row = static_cast<int64_t>(bots.row);
    if (column >= layer.columns || row >= layer.rows) {
      report.error(file, line, "bots at " + tile(column, row) + " stand outside the map");
    } else if (layer.isCollidable(static_cast<int32_t>(column), static_cast<int32_t>(row))) {
      report.error(file, line, "bots at " + tile(column, row) + " stand on a wall");
    } else if (std::hypot(static_cast<double>(column * GRID_UNIT - level.player.x),
                          static_cast<double>(row * GRID_UNIT - level.player.y)) < START_CLEARANCE) {
      report.warning(file, line, "bots at " + tile(column, row) + " stand within " +
                                     std::to_string(START_CLEARANCE / GRID_UNIT) +
                                     " tiles of the player's start: a player standing still is found at once");
    }
  }
  if (level.bots.trailingNumbers != 0) {
    report.warning(file, numbers.lines.back(), std::to_string(level.bots.trailingNumbers) +
                                                   " numbers after the last group of four place nothing");
  }
}

void ContentChecker::checkScript(uint32_t index, const LevelData& level, const ReachabilityMap* walk,
                                 const ImagePlacement& objective) {
  const PlayerData& player = level.player;
  const std::string name = level.scriptFile.empty() ? Level::defaultScriptFile(index) : narrow(level.scriptFile);
  const std::vector<std::wstring> source = linesOf(WideText::widen(name));
  // A table that is missing or holds an unusable entry: the line that defines the table.
  const ContentReport::LineFinder tableLine = [&source](const std::string& problem) -> uint32_t {
    const struct {
      const char* quoted;  // as the script's messages name it
      const wchar_t* name;
    } tables[] = {{"\"xCoors\"", L"xCoors"}, {"\"yCoors\"", L"yCoors"}, {"\"paths\"", L"paths"}};
    for (const auto& table : tables) {
      if (problem.find(table.quoted) != std::string::npos) return definitionLine(source, table.name);
    }
    return 0;
  };
  TileEventScript script;
  script.placeMarkers(level.markers);
  for (int32_t event = 1; event <= TileEventScript::EVENTS_PER_LEVEL; ++event) {
    {
      Capture capture(report, tableLine);
      script.runScript(name);
      // A failed run has been reported with its line; what it left is not this event's.
      if (capture.anyReported()) continue;
    }
    const OverlayImage& marker = *script.getEventMarker();
    const int32_t size = TileEventScript::MARKER_TILE_SIZE;
    if (walk && !walk->reachesMarker(marker, player.width, player.height)) {
      // Blamed where the marker is written: the map's object that places it, or the script.
      const auto placed = static_cast<size_t>(event - 1);
      const bool onMap = placed < level.markers.size() && level.markers[placed] && level.markers[placed]->line != 0;
      report.error(onMap ? narrow(level.tiledMapFile) : name,
                   onMap ? level.markers[placed]->line : definitionLine(source, L"xCoors"),
                   "objective " + std::to_string(event) + " at " + tile(marker.x / size, marker.y / size) +
                       " cannot be reached from the player's start");
    }
    checkImage(WideText::widen(name), definitionLine(source, L"paths"), script.getObjectivePath(), objective.width,
               objective.height);
  }
}

void ContentChecker::checkSounds(const std::wstring& waveBank, const std::wstring& cueTable) {
  const AudioCueTable cues(waveBank, cueTable);
  if (cues.size() == 0) return;  // a missing table has said so
  const PropertyLines lines(cueTable);
  for (uint16_t cue = 0; cue < cues.size(); ++cue) {
    const std::string& path = cues.getFilePath(cue);
    const std::string& name = cues.getCueName(cue);
    const uint32_t line = lines.lineOf(WideText::widen(name));
    std::error_code error;
    if (path.empty()) {
      // A missing wave bank folder has been reported; an empty value has not.
      if (std::filesystem::is_directory(narrow(waveBank), error)) {
        report.error(narrow(cueTable), line, "cue \"" + name + "\" names no sound file");
      }
    } else if (const std::optional<std::string> why = MediaFile::refusal(path)) {
      report.error(narrow(cueTable), line, "cue \"" + name + "\": sound " + path + " " + *why);
    }
  }
}

void ContentChecker::checkImage(const std::wstring& dataFile, uint32_t line, const std::wstring& imagePath, int32_t width,
                                int32_t height) {
  if (dataFile.empty()) return;
  const std::string file = narrow(dataFile);
  if (imagePath.empty()) {
    if (line != 0) report.error(file, line, "names no image");
    return;
  }
  const std::string path = narrow(imagePath);
  const SdlImageProbe::Result image = SdlImageProbe::probe(path);
  if (!image.loaded) {
    report.error(file, line, "image " + path + " cannot be loaded: " + image.error);
  } else if (image.width != width || image.height != height) {
    report.error(file, line, "image " + path + " is " + size(image.width, image.height) + " pixels; it is drawn at " +
                                 size(width, height));
  }
}
