/*
 * Tests the parsers that turn a level's text files into plain structs: key:value files, keyed tile
 * lists, comma-separated grids and bot placements. Each test writes its files into a
 * ScratchFolder, parses them by the wide path the folder returns, and compares fields with
 * expected values. DiagnosticsCapture collects the one-line reports the parsers make for missing
 * keys, clamped sizes, partly numeric values or unreadable files, so the wording and order of
 * those reports are checked too. The last level test reads shipped content instead of scratch
 * files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "support/WorkingDirectory.h"

namespace {

// One expected tile type: its image path and whether it is a wall.
struct Type {
  std::wstring path;
  bool collidable;
};

// The ASSERT on the sizes returns from this helper before the loop could index past the shorter
// vector; the streamed index names the failing type.
void expectTypes(const TileSet& tiles, const std::vector<Type>& expected) {
  ASSERT_EQ(tiles.types.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tiles.types[i].imagePath, expected[i].path) << i;
    EXPECT_EQ(tiles.types[i].collidable, expected[i].collidable) << i;
  }
}

TEST(TileSetParse, GridValuesFollowKeyOrderAndTheCollidableFilePairsByPosition) {
  struct Case {
    const char* name;
    std::string textures, collidable;
    std::vector<Type> types;
    bool keysMatch;
  };
  // A path named under two keys is one type, and in shared path the TRUE under key 3 makes it a
  // wall; an empty path makes no type. Flags pair with types by position, so in other keys the
  // flag under key 3 lands on b.png, while differing key sets or a shorter or longer collidable
  // file clear collidableKeysMatch.
  const std::vector<Case> cases = {
      // Keys sort as text (1, 10, 2); only the exact word TRUE marks a wall; final line breaks are
      // blank keys that name no tile on either side.
      {"key order", "1:a.png\n2:b.png\n10:c.png\n", "1:FALSE\n10:true\n2:TRUE\n",
       {{L"a.png", false}, {L"c.png", false}, {L"b.png", true}}, true},
      {"short collidable file", "1:a.png\n10:c.png\n2:b.png", "\n1:TRUE",
       {{L"a.png", true}, {L"c.png", false}, {L"b.png", false}}, false},
      {"shared path", "1:a.png\n2:b.png\n3:a.png", "1:FALSE\n2:FALSE\n3:TRUE", {{L"a.png", true}, {L"b.png", false}}, true},
      {"empty path", "1:\n2:b.png", "1:TRUE\n2:FALSE", {{L"b.png", false}}, true},
      {"other keys", "1:a.png\n2:b.png", "1:TRUE\n3:TRUE", {{L"a.png", true}, {L"b.png", true}}, false},
      {"long collidable file", "1:a.png", "1:FALSE\n2:TRUE", {{L"a.png", false}}, false},
      // A line without a colon ('#' sorts before the digits) takes no tile id and no position.
      {"comment lines", "# moor tiles\n1:a.png\n2:b.png\n", "# walls\n1:TRUE\n# floors\n2:FALSE\n",
       {{L"a.png", true}, {L"b.png", false}}, true},
  };
  // One scratch folder serves every case; write returns the wide path that parseTileSet takes.
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TileSet tiles = parseTileSet(folder.write("textures.txt", c.textures), folder.write("collidable.txt", c.collidable));
    expectTypes(tiles, c.types);
    EXPECT_EQ(tiles.collidableKeysMatch, c.keysMatch);
  }
}

// NUM_COLUMNS 5000 and TILE_HEIGHT 2048 are held to 1024 with one report each, while NUM_ROWS 7,
// TILE_WIDTH 16 and a negative Z_LAYER pass unchanged.
TEST(TiledLayerParse, CarriesTheFileNumbersAndHoldsOversizedSidesWithOneLineEach) {
  ScratchFolder folder;
  // Leading zeros read as plain decimals, a line break separates cells as a comma does, and the
  // trailing comma adds no cell.
  folder.write("grid.txt", "00,01\n02,99,");
  folder.write("textures.txt", "0:a.png");
  const std::wstring file = folder.write(
      "layer.txt", "TILE_GRID_FILE:" + folder.path("grid.txt") + "\nNUM_COLUMNS:5000\nNUM_ROWS:7\nTILE_WIDTH:16\n" +
                       "TILE_HEIGHT:2048\nZ_LAYER:-3\nTILE_TEXTURES_FILE:" + folder.path("textures.txt") +
                       "\nFOG_OF_WAR_IMAGE_PATH:fog.png\n");
  DiagnosticsCapture diagnostics;
  const TiledLayerData layer = parseTiledLayer(file);
  const std::string layerName = folder.path("layer.txt");
  // The reports come in this order, each prefixed with the layer file's path: the two clamps, then
  // the absent COLLIDABLE_TILES_FILE key.
  EXPECT_EQ(diagnostics.takeText(), layerName + ": NUM_COLUMNS 5000 is more than 1024; using 1024\n" +
                                                        layerName + ": TILE_HEIGHT 2048 is more than 1024; using 1024\n" +
                                                        layerName + ": COLLIDABLE_TILES_FILE is missing\n");
  EXPECT_EQ(layer.columns, 1024);
  EXPECT_EQ(layer.rows, 7);
  EXPECT_EQ(layer.tileWidth, 16);
  EXPECT_EQ(layer.tileHeight, 1024);
  EXPECT_EQ(layer.z, -3);
  // The grid keeps exactly the four values read: it is not padded to 1024 × 7 cells nor checked
  // against the types, so 99 stays though only one type exists.
  EXPECT_EQ(layer.grid, (std::vector<uint32_t>{0, 1, 2, 99}));
  // No collidable file is named: every tile is passable, and the keys cannot pair.
  expectTypes(layer.tiles, {{L"a.png", false}});
  EXPECT_FALSE(layer.tiles.collidableKeysMatch);
  EXPECT_EQ(layer.fogImagePath, L"fog.png");
}

TEST(TiledLayerParse, ATileTypeIsFoundOnlyInsideTheLayerAndTheGridForAKnownValue) {
  TiledLayerData layer;
  layer.columns = 3;
  layer.rows = 2;
  layer.grid = {0, 1, 2, 5};  // short: the second row has one cell, naming no tile
  layer.tiles.types = {{L"a.png", false, {}}, {L"b.png", true, {}}, {L"c.png", false, {}}};
  struct Case {
    int32_t column, row;
    const wchar_t* path;  // nullptr: no type
  };
  // Cells are read row by row: (0,1) is index 3, whose value 5 is past the three types; (1,1) is
  // index 4, past the grid's end; the other no-type cases lie outside the 3 × 2 layer.
  for (const Case& c : {Case{0, 0, L"a.png"}, Case{1, 0, L"b.png"}, Case{2, 0, L"c.png"}, Case{0, 1, nullptr},
                        Case{1, 1, nullptr}, Case{-1, 0, nullptr}, Case{3, 0, nullptr}, Case{0, 2, nullptr},
                        Case{0, -1, nullptr}}) {
    const TileType* type = layer.typeAt(c.column, c.row);
    ASSERT_EQ(type == nullptr, c.path == nullptr) << c.column << ", " << c.row;
    if (type != nullptr) {
      EXPECT_EQ(type->imagePath, c.path);
    }
    // Only (1,0), the b.png cell, is a wall; a cell without a type is passable.
    EXPECT_EQ(layer.isCollidable(c.column, c.row), c.column == 1 && c.row == 0) << c.column << ", " << c.row;
  }
}

// Numbers are taken four at a time as kind, count, column and row; an incomplete final group makes
// no placement and trailingNumbers counts its numbers, as "3,1" leaves 2 and "3,1,2" leaves 3.
TEST(BotPlacementParse, WholeGroupsOfFourInFileOrderAndTheRestCounted) {
  struct Case {
    std::string content;
    std::vector<std::vector<uint32_t>> groups;
    size_t trailing;
  };
  const std::vector<Case> cases = {
      {"3,2,5,7\n1,5,3,3\n4,1,0,0\n3,1", {{3, 2, 5, 7}, {1, 5, 3, 3}, {4, 1, 0, 0}}, 2},
      {"04,01,27,30\n", {{4, 1, 27, 30}}, 0},
      {"", {}, 0},
      {"3,1,2", {}, 3},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    const BotPlacements placements = parseBotPlacements(folder.write("bots.txt", c.content));
    std::vector<std::vector<uint32_t>> groups;
    // Flattens each placement in field order so the groups compare as plain vectors.
    for (const BotPlacement& g : placements.groups) groups.push_back({g.kind, g.count, g.column, g.row});
    EXPECT_EQ(groups, c.groups) << c.content;
    EXPECT_EQ(placements.trailingNumbers, c.trailing) << c.content;
  }
}

TEST(PlayerParse, ReadsWholeNumbersAndRealNumbers) {
  ScratchFolder folder;
  DiagnosticsCapture diagnostics;
  const PlayerData player = parsePlayer(folder.write(
      "player.txt", "PLAYER_PATH:p.png\nPLAYER_WIDTH:24\nPLAYER_HEIGHT:40\nPLAYER_X:12px\nPLAYER_Y:-8\n"
                    "PLAYER_ALPHA:200\nPLAYER_VELOCITY_X:1.5\nPLAYER_VELOCITY_Y:x\nPLAYER_ACCELERATION_X:-2e1\n"));
  // What is read of a value that is not wholly a number is used, and the value is named.
  EXPECT_EQ(diagnostics.take(), (std::vector<std::string>{folder.path("player.txt") + ": PLAYER_X: '12px' is not a number; using 12",
                                                          folder.path("player.txt") + ": PLAYER_VELOCITY_Y: 'x' is not a number; using 0",
                                                          folder.path("player.txt") + ": PLAYER_ACCELERATION_Y is missing"}));
  EXPECT_EQ(player.imagePath, L"p.png");
  EXPECT_EQ(player.width, 24);
  EXPECT_EQ(player.height, 40);
  EXPECT_EQ(player.x, 12);
  EXPECT_EQ(player.y, -8);
  EXPECT_EQ(player.alpha, 200);
  EXPECT_FLOAT_EQ(player.velocityX, 1.5f);
  EXPECT_FLOAT_EQ(player.velocityY, 0.0f);
  // -2e1 is read as a real number with an exponent: -20.
  EXPECT_FLOAT_EQ(player.accelerationX, -20.0f);
  EXPECT_FLOAT_EQ(player.accelerationY, 0.0f);  // missing key
}

// A key present with an empty value, as several are here, draws no report and nothing is reported
// for the files those empty paths would name; only absent keys are reported, and the '#' line has
// no colon, so it gives no EVENTS_PATH.
TEST(LevelParse, EachKeyALevelOrLayerFileLacksIsOneLineNamingTheFileAndTheKey) {
  ScratchFolder folder;
  const std::wstring layer = folder.write("layer.txt", "NUM_COLUMNS:2\nNUM_ROWS:2\nTILE_WIDTH:32\nTILE_HEIGHT:32\nZ_LAYER:0\n"
                                                       "TILE_TEXTURES_FILE:\nCOLLIDABLE_TILES_FILE:\nFOG_OF_WAR_IMAGE_PATH:\n");
  const std::wstring level = folder.write("level.txt", "TILE_LAYER_PATH:" + folder.path("layer.txt") + "\nPLAYER_PATH:\n"
                                                       "# EVENTS_PATH is left out\nDOG_BOT_LOCATIONS:\n");
  DiagnosticsCapture diagnostics;
  const LevelData parsed = parseLevel(level);
  // The level file's own missing key is reported before the layer's, each line naming the file
  // that lacks the key.
  EXPECT_EQ(diagnostics.take(), (std::vector<std::string>{folder.path("level.txt") + ": EVENTS_PATH is missing",
                                                          folder.path("layer.txt") + ": TILE_GRID_FILE is missing"}));
  EXPECT_EQ(parsed.layer.columns, 2);
  // Without TILE_GRID_FILE the grid stays empty although the layer declares 2 × 2 cells.
  EXPECT_TRUE(parsed.layer.grid.empty());
  EXPECT_EQ(parsed.eventsFile, L"");
}

TEST(LevelParse, AMissingLevelFileIsOneLineAndAnEmptyLevel) {
  DiagnosticsCapture diagnostics;
  const LevelData level = parseLevel(L"/nonexistent/vexmoor/level.txt");
  // One report for the unreadable file and nothing more for the files it would have named.
  EXPECT_EQ(diagnostics.takeText(), "/nonexistent/vexmoor/level.txt: cannot be read; using empty values\n");
  EXPECT_EQ(level.layer.columns, 0);
  EXPECT_EQ(level.layer.rows, 0);
  EXPECT_TRUE(level.layer.grid.empty());
  EXPECT_TRUE(level.layer.tiles.types.empty());
  EXPECT_TRUE(level.layer.fogImagePath.empty());
  EXPECT_TRUE(level.player.imagePath.empty());
  EXPECT_EQ(level.player.x, 0);
  EXPECT_TRUE(level.bots.groups.empty());
  EXPECT_TRUE(level.eventTileImagePath.empty());
}

// Runs from the shipped content folder so the level path and the paths inside its files resolve
// there.
TEST(LevelParse, TheFirstShippedLevelParsesWholeAndQuietly) {
  WorkingDirectory inAssets(TestEnvironment::SHIPPED_CONTENT);
  DiagnosticsCapture diagnostics;
  const LevelData level = parseLevel(L"data/levels/moor/MoorLevelInit.txt");
  EXPECT_EQ(diagnostics.takeText(), "");
  const TiledLayerData& layer = level.layer;
  EXPECT_EQ(layer.columns, 60);
  EXPECT_EQ(layer.rows, 40);
  EXPECT_EQ(layer.tileWidth, 32);
  EXPECT_EQ(layer.tileHeight, 32);
  // Unlike the scratch grids, the shipped grid holds exactly one value per cell: 60 × 40 = 2400.
  EXPECT_EQ(layer.grid.size(), 60u * 40u);
  expectTypes(layer.tiles, {{L"textures/world/tiles/grass.png", false},
                            {L"textures/world/tiles/heather.png", false},
                            {L"textures/world/tiles/mud.png", false},
                            {L"textures/world/tiles/stone_path.png", false},
                            {L"textures/world/tiles/wall.png", true},
                            {L"textures/world/tiles/water.png", true},
                            {L"textures/world/tiles/ruin_block.png", true},
                            {L"textures/world/tiles/ruin_floor.png", false},
                            {L"textures/world/tiles/grass_2.png", false},
                            {L"textures/world/tiles/grass_3.png", false},
                            {L"textures/world/tiles/grass_4.png", false},
                            {L"textures/world/tiles/heather_2.png", false},
                            {L"textures/world/tiles/heather_3.png", false},
                            {L"textures/world/tiles/mud_2.png", false},
                            {L"textures/world/tiles/stones.png", false},
                            {L"textures/world/tiles/cairn.png", false},
                            {L"textures/world/tiles/rushes.png", false}});
  EXPECT_TRUE(layer.tiles.collidableKeysMatch);
  EXPECT_EQ(layer.fogImagePath, L"textures/world/fog.png");
  EXPECT_EQ(level.player.imagePath, L"textures/world/sprites/player.png");
  EXPECT_EQ(level.player.x, 128);
  EXPECT_EQ(level.player.y, 640);
  EXPECT_EQ(level.player.alpha, 255);
  ASSERT_FALSE(level.bots.groups.empty());
  const BotPlacement& first = level.bots.groups.front();
  EXPECT_EQ(std::vector<uint32_t>({first.kind, first.count, first.column, first.row}),
            (std::vector<uint32_t>{3, 1, 55, 37}));
  EXPECT_EQ(level.bots.trailingNumbers, 0u);
  EXPECT_EQ(level.eventTileImagePath, L"textures/world/event_tile.png");
}

}  // namespace

// Objectives are read as OBJECTIVE_1, OBJECTIVE_2 and on until the first absent number, whatever
// their file order; the value runs from the first colon, so a colon inside the text stays.
TEST(ObjectiveTextsParse, ReadFromTheFirstObjectiveUpToTheFirstMissingAndNothingWithoutAFile) {
  ScratchFolder folder;
  DiagnosticsCapture diagnostics;
  const std::wstring file = folder.write("Objectives.txt",
                                         "OBJECTIVE_2:Cross: the bog\nOBJECTIVE_1:Reach the stone\nOBJECTIVE_4:never read");
  // OBJECTIVE_3 is absent, so OBJECTIVE_4 is never reached.
  EXPECT_EQ(parseObjectiveTexts(file), (std::vector<std::wstring>{L"Reach the stone", L"Cross: the bog"}));
  EXPECT_TRUE(parseObjectiveTexts(L"").empty());
  EXPECT_EQ(diagnostics.takeText(), "");
  // Without OBJECTIVE_1 nothing is read, although OBJECTIVE_2 exists.
  EXPECT_TRUE(parseObjectiveTexts(folder.write("Other.txt", "OBJECTIVE_2:no first")).empty());
  EXPECT_TRUE(parseObjectiveTexts(L"missing/Objectives.txt").empty());
  // Only the unreadable path is reported; the empty path gave no objectives and no report.
  EXPECT_EQ(diagnostics.takeText(), "missing/Objectives.txt: cannot be read; using empty values\n");
}
