/*
 * Tests TileEventScript, which runs a Lua file for each tile event. Each run raises an event
 * counter. For the first three runs it reads that entry of the script's xCoors, yCoors and paths
 * tables, moves the event marker to the tile coordinates times 32 and sets the objective path. The
 * fixture writes scripts into a scratch folder and reads the marker back. The cases cover globals
 * kept across runs until reset, byte-for-byte widening of paths, and scripts that fail or reach
 * forbidden functions, which still count as a run but leave the marker and path as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "world/TileEventScript.h"

namespace {

namespace fs = std::filesystem;

class TileEventScriptTest : public ::testing::Test {
 protected:
  // Returns the full path that runScript needs, not the bare file name.
  std::string writeScript(const std::string& name, const std::string& source) {
    scratch.write(name, source);
    return scratch.path(name);
  }

  // Asks for the marker afresh on each check, because reset replaces the marker object, as the
  // reset test shows.
  void expectMarkerAt(int32_t x, int32_t y) {
    EXPECT_EQ(script.getEventMarker()->x, x);
    EXPECT_EQ(script.getEventMarker()->y, y);
  }

  ScratchFolder scratch;
  TileEventScript script;
};

// Uses the libraries a level script may need, so the sandbox is shown not to get in the way.
const char* const levelScript = R"(
xCoors = {5, 12, 20}
yCoors = {3, 3, math.floor(9.5)}
paths = {}
for i = 1, 3 do table.insert(paths, string.format("textures/gui/objective%d.png", i)) end
)";

TEST_F(TileEventScriptTest, EventsMoveTheMarkerAndTheFourthRunEndsTheLevel) {
  const std::string path = writeScript("level.lua", levelScript);
  // Before any run the objective path is empty.
  EXPECT_EQ(script.getObjectivePath(), L"");
  // Each position is the script's tile pair times 32: (5, 3) gives (160, 96), (12, 3) gives (384,
  // 96), and (20, floor(9.5) = 9) gives (640, 288).
  const struct {
    int32_t x, y;
  } expected[] = {{160, 96}, {384, 96}, {640, 288}};
  for (int32_t event = 1; event <= 3; ++event) {
    ASSERT_EQ(script.runScript(path), event);
    expectMarkerAt(expected[event - 1].x, expected[event - 1].y);
    EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective" + std::to_wstring(event) + L".png");
  }
  // The fourth run still returns its count. The tables have only three entries, so the marker and
  // path keep event 3's values.
  EXPECT_EQ(script.runScript(path), 4);
  expectMarkerAt(640, 288);
  EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective3.png");
  EXPECT_EQ(script.getEventMarker()->width, 32);
  EXPECT_EQ(script.getEventMarker()->alpha, 255);
}

TEST_F(TileEventScriptTest, GlobalsLastWithinALevelAndResetStartsAfresh) {
  // The global runs survives between calls because the Lua state is kept for the level. After two
  // runs it is 2, so the marker lands at 2 * 32 = 64.
  const std::string path = writeScript("count.lua", R"(
runs = (runs or 0) + 1
xCoors = {runs, runs, runs}
yCoors = {0, 0, 0}
paths = {"a", "b", "c"}
)");
  // The overlay pointer is taken before any run, to show that reset keeps the same overlay object
  // while the marker is replaced.
  OverlayImage* overlay = script.getObjectiveOverlay();
  script.runScript(path);
  script.runScript(path);
  expectMarkerAt(64, 0);
  OverlayImage* oldMarker = script.getEventMarker();

  script.reset();
  EXPECT_EQ(script.getEventCounter(), 0);
  EXPECT_EQ(script.getObjectivePath(), L"");
  EXPECT_NE(script.getEventMarker(), oldMarker);
  EXPECT_EQ(script.getObjectiveOverlay(), overlay);
  expectMarkerAt(0, 0);
  // After reset, runs starts from nil again, so it is 1 and the marker is at 32. The Lua globals
  // were dropped along with the counter.
  EXPECT_EQ(script.runScript(path), 1);
  expectMarkerAt(32, 0);
}

TEST_F(TileEventScriptTest, PathBytesAbove127AreWidenedUnchanged) {
  // The Lua decimal escapes give the raw bytes 128, 233 and 255.
  const std::string path = writeScript("bytes.lua", "xCoors={0,0,0} yCoors={0,0,0} paths={'\\128\\233\\255.png','',''}");
  script.runScript(path);
  // Each byte becomes one wide character of the same value, 0x80, 0xE9 and 0xFF, rather than being
  // decoded as UTF-8.
  EXPECT_EQ(script.getObjectivePath(), std::wstring(L"\x80\xE9\xFF.png"));
}

// Each broken script runs as the second event after a good first one: it must print one line
// naming the script, leave the marker and path of event 1 and still count as a run.
TEST_F(TileEventScriptTest, BrokenOrForbiddenScriptsFailSafely) {
  const std::string good = writeScript("good.lua", levelScript);
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"endless.lua", "while true do end"},
      {"caught_endless.lua", "while true do pcall(function() while true do end end) end"},
      {"syntax.lua", "xCoors = {5, 12,"},
      {"runtime.lua", "local t = nil; t.x = 1"},
      {"os.lua", "os.execute('touch " + scratch.path("escaped") + "')"},
      {"io.lua", "io.open('x', 'w')"},
      {"require.lua", "require('socket')"},
      {"dofile.lua", "dofile('good.lua')"},
      {"loadstring.lua", "loadstring(string.dump(print))()"},
      {"bytecode.lua", "\x1bLuaQ garbage"},
      {"no_tables.lua", "xCoors = nil; yCoors = nil; paths = nil"},
      {"wrong_types.lua", "xCoors = {1, 'far'} yCoors = {1, 2} paths = {'a', 'b'}"},
      {"huge.lua", "xCoors = {1, 1e300} yCoors = {1, 2} paths = {'a', 'b'}"},
      {"path_not_text.lua", "xCoors = {1, 2} yCoors = {1, 2} paths = {'a', {}}"},
      {"memory.lua", "hoard = {} for i = 1, 1e6 do hoard[i] = string.rep('x', 1e6) .. i end"},
  };
  for (const auto& [name, source] : broken) {
    SCOPED_TRACE(name);
    // A reset and one good run give event 1 with the marker at (160, 96), so every broken script
    // starts from the same state.
    script.reset();
    script.runScript(good);
    const std::string path = writeScript(name, source);
    DiagnosticsCapture diagnostics;
    // The failed run still raises the count to 2.
    EXPECT_EQ(script.runScript(path), 2);
    EXPECT_TRUE(diagnostics.reported({path + ": tile-event script failed, the event marker stays: "}));
    expectMarkerAt(160, 96);
    EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective1.png");
  }
  // The os.lua script would have created this file if os.execute had been reachable.
  EXPECT_FALSE(fs::exists(scratch.path("escaped")));
  // The state that ran out of memory is still usable for the level's next event.
  EXPECT_EQ(script.runScript(good), 3);
}

TEST_F(TileEventScriptTest, AMissingScriptCountsAsAFailedRun) {
  DiagnosticsCapture diagnostics;
  // A file that does not exist still advances the counter to 1 and reports the same failure
  // prefix, while the marker stays at its starting (0, 0).
  EXPECT_EQ(script.runScript(scratch.path("absent.lua")), 1);
  EXPECT_TRUE(diagnostics.reported({scratch.path("absent.lua") + ": tile-event script failed"}));
  expectMarkerAt(0, 0);
  EXPECT_EQ(script.getObjectivePath(), L"");
}

}  // namespace
