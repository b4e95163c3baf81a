#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "data/WideText.h"
#include "script/TileEventScript.h"

namespace {

namespace fs = std::filesystem;

class TileEventScriptTest : public ::testing::Test {
 protected:
  std::string writeScript(const std::string& name, const std::string& source) {
    scratch.write(name, source);
    return scratch.path(name);
  }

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
  EXPECT_EQ(script.getObjectivePath(), L"");
  const struct {
    int32_t x, y;
  } expected[] = {{160, 96}, {384, 96}, {640, 288}};
  for (int32_t event = 1; event <= 3; ++event) {
    ASSERT_EQ(script.runScript(path), event);
    expectMarkerAt(expected[event - 1].x, expected[event - 1].y);
    EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective" + std::to_wstring(event) + L".png");
  }
  EXPECT_EQ(script.runScript(path), 4);
  expectMarkerAt(640, 288);
  EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective3.png");
  EXPECT_EQ(script.getEventMarker()->width, 32);
  EXPECT_EQ(script.getEventMarker()->alpha, 255);
}

TEST_F(TileEventScriptTest, GlobalsLastWithinALevelAndResetStartsAfresh) {
  const std::string path = writeScript("count.lua", R"(
runs = (runs or 0) + 1
xCoors = {runs, runs, runs}
yCoors = {0, 0, 0}
paths = {"a", "b", "c"}
)");
  script.runScript(path);
  script.runScript(path);
  expectMarkerAt(64, 0);
  OverlayImage* oldMarker = script.getEventMarker();

  script.reset();
  EXPECT_EQ(script.getEventCounter(), 0);
  EXPECT_EQ(script.getObjectivePath(), L"");
  EXPECT_NE(script.getEventMarker(), oldMarker);
  expectMarkerAt(0, 0);
  EXPECT_EQ(script.runScript(path), 1);
  expectMarkerAt(32, 0);
}

TEST_F(TileEventScriptTest, PathBytesAbove127AreWidenedUnchanged) {
  const std::string path = writeScript("bytes.lua", "xCoors={0,0,0} yCoors={0,0,0} paths={'\\128\\233\\255.png','',''}");
  script.runScript(path);
  EXPECT_EQ(script.getObjectivePath(), std::wstring(L"\x80\xE9\xFF.png"));
}

// Each broken script runs as the second event after a good first one: it must print one line
// naming the script and still count as a run. Its tables are then read as the run left them: the
// good run's tables, still defined, give event 2; tables it broke leave the marker and path of
// event 1.
TEST_F(TileEventScriptTest, BrokenOrForbiddenScriptsFailSafely) {
  const std::string good = writeScript("good.lua", levelScript);
  enum Tables { KEPT, BROKEN, EITHER };
  struct Case {
    std::string name, source;
    Tables tables;
  };
  const std::vector<Case> broken = {
      {"endless.lua", "while true do end", KEPT},
      {"caught_endless.lua", "while true do pcall(function() while true do end end) end", KEPT},
      {"endless_coroutine.lua", "coroutine.wrap(function() while true do end end)()", KEPT},
      {"syntax.lua", "xCoors = {5, 12,", KEPT},
      {"runtime.lua", "local t = nil; t.x = 1", KEPT},
      {"os.lua", "os.execute('touch " + scratch.path("escaped") + "')", KEPT},
      {"io.lua", "io.open('x', 'w')", KEPT},
      {"require.lua", "require('socket')", KEPT},
      {"dofile.lua", "dofile('good.lua')", KEPT},
      {"loadstring.lua", "loadstring(string.dump(print))()", KEPT},
      {"bytecode.lua", "\x1bLuaQ garbage", KEPT},
      {"no_tables.lua", "xCoors = nil; yCoors = nil; paths = nil", BROKEN},
      {"wrong_types.lua", "xCoors = {1, 'far'} yCoors = {1, 2} paths = {'a', 'b'}", BROKEN},
      {"huge.lua", "xCoors = {1, 1e300} yCoors = {1, 2} paths = {'a', 'b'}", BROKEN},
      {"path_not_text.lua", "xCoors = {1, 2} yCoors = {1, 2} paths = {'a', {}}", BROKEN},
      {"failed_after_breaking.lua", "xCoors = nil error('late')", BROKEN},
      // Whether the full state can still read its tables depends on what little memory is left.
      {"memory.lua", "hoard = {} for i = 1, 1e6 do hoard[i] = string.rep('x', 1e6) .. i end", EITHER},
  };
  for (const Case& c : broken) {
    SCOPED_TRACE(c.name);
    script.reset();
    script.runScript(good);
    const std::string path = writeScript(c.name, c.source);
    DiagnosticsCapture diagnostics;
    EXPECT_EQ(script.runScript(path), 2);
    const std::vector<std::string> lines = diagnostics.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(path + ": tile-event script failed", 0), 0u) << lines[0];
    if (c.tables == EITHER) continue;
    const bool stays = c.tables == BROKEN;
    EXPECT_EQ(lines[0].find("the event marker stays") != std::string::npos, stays) << lines[0];
    if (stays) {
      expectMarkerAt(160, 96);
      EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective1.png");
    } else {
      expectMarkerAt(384, 96);
      EXPECT_EQ(script.getObjectivePath(), L"textures/gui/objective2.png");
    }
  }
  EXPECT_FALSE(fs::exists(scratch.path("escaped")));
  // The state that ran out of memory is still usable for the level's next event.
  EXPECT_EQ(script.runScript(good), 3);
}

TEST_F(TileEventScriptTest, AFailedRunIsReadAsItLeftTheTables) {
  // The tables are set before the error: the run fails, yet its event is taken.
  const std::string path = writeScript("late_error.lua", "xCoors = {7, 8, 9} yCoors = {1, 2, 3}\n"
                                                         "paths = {'a.png', 'b.png', 'c.png'}\nerror('boom')\n");
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(script.runScript(path), 1);
  EXPECT_EQ(diagnostics.take(), std::vector<std::string>{path + ": tile-event script failed: " + path + ":3: boom"});
  expectMarkerAt(7 * 32, 32);
  EXPECT_EQ(script.getObjectivePath(), L"a.png");
}

TEST_F(TileEventScriptTest, AFirstLineStartingWithHashIsSkippedAndLineNumbersStay) {
  const std::string path = writeScript("shebang.lua", "#!/usr/bin/lua5.1\nxCoors = {1, 2, 3} yCoors = {4, 5, 6}\n"
                                                      "paths = {'a', 'b', 'c'}\nlocal t = nil; t.x = 1\n");
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(script.runScript(path), 1);
  EXPECT_TRUE(diagnostics.reported({path + ":4: attempt to index"}));
  expectMarkerAt(32, 128);
  // Only the first line: a # further down is a syntax error.
  const std::string later = writeScript("later.lua", "xCoors = {1, 2, 3}\n# no\n");
  EXPECT_EQ(script.runScript(later), 2);
  EXPECT_TRUE(diagnostics.reported({later + ":2: unexpected symbol"}));
}

TEST_F(TileEventScriptTest, CoroutinesRunUnderTheSameBudgets) {
  const std::string path = writeScript("coroutines.lua", R"(
local columns = coroutine.wrap(function() for column = 10, 30, 10 do coroutine.yield(column) end end)
xCoors, yCoors, paths = {}, {}, {}
for i = 1, 3 do xCoors[i] = columns() yCoors[i] = i paths[i] = "p" .. i end
)");
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(script.runScript(path), 1);
  expectMarkerAt(320, 32);
  EXPECT_EQ(script.runScript(path), 2);
  expectMarkerAt(640, 64);
  EXPECT_TRUE(diagnostics.reported({}));
  // A runaway coroutine is stopped by the budget (without it this would never end); resume hands
  // the error to the main chunk, which goes on and shows it as its objective paths.
  const std::string runaway = writeScript("runaway.lua", R"(
local ok, message = coroutine.resume(coroutine.create(function() while true do end end))
xCoors, yCoors, paths = {1, 1, 1}, {1, 1, 1}, {message, message, message}
)");
  TileEventScript fresh;
  EXPECT_EQ(fresh.runScript(runaway), 1);
  EXPECT_TRUE(diagnostics.reported({}));
  EXPECT_NE(WideText::narrow(fresh.getObjectivePath()).find("budget of"), std::string::npos);
}

TEST_F(TileEventScriptTest, AMissingScriptCountsAsAFailedRun) {
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(script.runScript(scratch.path("absent.lua")), 1);
  EXPECT_TRUE(diagnostics.reported({scratch.path("absent.lua") + ": tile-event script failed"}));
  expectMarkerAt(0, 0);
  EXPECT_EQ(script.getObjectivePath(), L"");
}

}  // namespace
