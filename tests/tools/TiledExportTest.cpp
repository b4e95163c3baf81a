/*
 * Runs the exporter program on the six-level fixture and checks that each exported map reads back
 * through TiledMapReader as the same level as its three-file form. exportLevels writes into a
 * scratch folder and checks that the program printed each map's path. expectSameLevel compares the
 * grid, tile types and images, fog, player, bot groups, objectives and script file. It takes the
 * expected markers from running the level's own script. A second test, skipped when the tiled
 * program is absent, has that program save each map again and repeats the comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/TiledMapReader.h"
#include "data/WideText.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "support/WorkingDirectory.h"
#include "world/Level.h"
#include "script/TileEventScript.h"

namespace {

// The six-level fixture: its first three levels are three-file levels, and the exporter names each
// map after its level's folder.
const std::filesystem::path CONTENT = TestEnvironment::FIXTURES / "six_levels";
// Each entry gives a map name, its level file relative to the content folder, and its level index.
const struct {
  const char* map;
  const wchar_t* levelFile;
  uint32_t index;
} THREE_FILE_LEVELS[] = {{"moor", L"data/levels/moor/MoorLevelInit.txt", 0},
                         {"causeway", L"data/levels/causeway/CausewayLevelInit.txt", 1},
                         {"ruins", L"data/levels/ruins/RuinsLevelInit.txt", 2}};

// Where the level's script puts its three markers, in tiles.
std::vector<TilePoint> scriptMarkers(uint32_t index) {
  TileEventScript events;
  std::vector<TilePoint> markers;
  // The script runs once per event, and the marker is read after each run, so markers holds
  // EVENTS_PER_LEVEL points in run order.
  for (int32_t event = 1; event <= TileEventScript::EVENTS_PER_LEVEL; ++event) {
    events.runScript(Level::defaultScriptFile(index));
    markers.push_back({events.getEventMarker()->x / TileEventScript::MARKER_TILE_SIZE,
                       events.getEventMarker()->y / TileEventScript::MARKER_TILE_SIZE});
  }
  return markers;
}

// The map gives the same level as the three-file level: grid, walls, start, bots, markers, and
// images that are the same files.
void expectSameLevel(const LevelData& expected, uint32_t index, const std::filesystem::path& mapFile) {
  SCOPED_TRACE(mapFile.string());
  LevelData map;
  // ASSERT in a void helper returns from it at once, so the checks below never read an unread map.
  ASSERT_TRUE(TiledMapReader::read(mapFile.wstring(), map));
  const TiledLayerData& want = expected.layer;
  const TiledLayerData& got = map.layer;
  ASSERT_EQ(got.columns, want.columns);
  ASSERT_EQ(got.rows, want.rows);
  EXPECT_EQ(got.tileWidth, want.tileWidth);
  EXPECT_EQ(got.grid, want.grid);
  ASSERT_EQ(got.tiles.types.size(), want.tiles.types.size());
  for (size_t type = 0; type < want.tiles.types.size(); ++type) {
    EXPECT_EQ(got.tiles.types[type].collidable, want.tiles.types[type].collidable) << type;
    // equivalent compares the files themselves, so the same image spelled as different paths still
    // matches.
    EXPECT_TRUE(std::filesystem::equivalent(WideText::narrow(got.tiles.types[type].imagePath),
                                            WideText::narrow(want.tiles.types[type].imagePath))) << type;
  }
  EXPECT_TRUE(std::filesystem::equivalent(WideText::narrow(got.fogImagePath), WideText::narrow(want.fogImagePath)));
  EXPECT_EQ(map.player.x, expected.player.x);
  EXPECT_EQ(map.player.y, expected.player.y);
  EXPECT_EQ(map.player.width, expected.player.width);
  ASSERT_EQ(map.bots.groups.size(), expected.bots.groups.size());
  for (size_t group = 0; group < expected.bots.groups.size(); ++group) {
    const BotPlacement& a = map.bots.groups[group];
    const BotPlacement& b = expected.bots.groups[group];
    // One combined check per group, with the group's index streamed into the message on failure.
    EXPECT_TRUE(a.kind == b.kind && a.count == b.count && a.column == b.column && a.row == b.row) << group;
  }
  const std::vector<TilePoint> markers = scriptMarkers(index);
  ASSERT_EQ(map.markers.size(), markers.size());
  for (size_t n = 0; n < markers.size(); ++n) EXPECT_EQ(map.markers[n], markers[n]) << n;
  EXPECT_EQ(map.objectiveTexts, expected.objectiveTexts);
  EXPECT_EQ(map.scriptFile, WideText::widen(Level::defaultScriptFile(index)));
}

class TiledExportTest : public ::testing::Test {
 protected:
  void exportLevels() {
    const ProgramRun run = ProgramRun::run(VEXMOOR_TILED_PROGRAM, "export " + CONTENT.string() + " " + out.folder().string());
    // On failure the first error line is shown as the message.
    ASSERT_EQ(run.exitCode, 0) << (run.errLines.empty() ? "" : run.errLines[0]);
    EXPECT_TRUE(run.errLines.empty());
    for (const auto& level : THREE_FILE_LEVELS) {
      // generic_string uses forward slashes, the form the exporter's printed paths are matched
      // against.
      EXPECT_NE(run.out.find((out.folder() / (std::string(level.map) + ".tmx")).generic_string()), std::string::npos);
    }
  }

  ScratchFolder out;
};

TEST_F(TiledExportTest, EachExportedMapReadsBackAsItsThreeFileLevel) {
  exportLevels();
  // Set after the export so that relative level files and image paths resolve inside the fixture
  // during parsing and comparison.
  WorkingDirectory content(CONTENT);
  for (const auto& level : THREE_FILE_LEVELS) {
    expectSameLevel(parseLevel(level.levelFile), level.index, out.folder() / (std::string(level.map) + ".tmx"));
  }
}

// Debian's Tiled (1.8.2; test.sh installs it) opens each exported map with nothing missing and saves
// it again; the game reads Tiled's own file as the same level.
TEST_F(TiledExportTest, TiledItselfSavesEachMapAgainAndItReadsBackTheSame) {
  // The shell's command -v returns nonzero when tiled is not on the path, and the test is then
  // skipped.
  if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "Debian's tiled is not installed";
  exportLevels();
  const std::filesystem::path saved = out.folder() / "saved";
  std::filesystem::create_directories(saved);
  for (const auto& level : THREE_FILE_LEVELS) {
    const std::string name = std::string(level.map) + ".tmx";
    // The offscreen platform lets the program run without a display, and the runtime directory
    // points into the scratch folder.
    const ProgramRun run = ProgramRun::run("tiled", "--export-map " + (out.folder() / name).string() + " " + (saved / name).string(),
                                           "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + out.folder().string());
    ASSERT_EQ(run.exitCode, 0) << (run.errLines.empty() ? "" : run.errLines[0]);
    // A zero exit alone is not trusted; the saved map must also exist.
    ASSERT_TRUE(std::filesystem::exists(saved / name));
  }
  WorkingDirectory content(CONTENT);
  for (const auto& level : THREE_FILE_LEVELS) {
    // The maps saved by the tiled program must read back as the same levels as the exported ones.
    expectSameLevel(parseLevel(level.levelFile), level.index, saved / (std::string(level.map) + ".tmx"));
  }
}

}  // namespace
