#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "script/TileEventScript.h"

namespace {

// A script that sets the first objective; after each hostile run it shows the level still plays.
const char* const GOOD_SCRIPT = "xCoors = {5, 6, 7} yCoors = {3, 3, 3} paths = {'a.png', 'b.png', 'c.png'}";

// Scripts that try to hang the game, crash it or end it through what the instruction budget does
// not see: work inside C functions, hooks turned off, finalizers, unprotected calls. Each run fails
// with one line naming the script and the reason, and the next event of the level still runs.
TEST(HostileScript, EachFailsItsRunWithOneLineAndTheLevelGoesOn) {
  struct Case {
    const char* name;
    std::string source;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"backtracking pattern", "string.find(string.rep('a', 5000), 'a*a*a*a*a*a*a*b')",
       "pattern work budget of 250000 steps exceeded"},
      {"backtracking in gmatch", "for w in string.rep('a', 5000):gmatch('a*a*a*a*a*b') do end",
       "pattern work budget of 250000 steps exceeded"},
      {"backtracking in the old gfind", "for w in string.gfind(string.rep('a', 5000), 'a-a-a-a-a-b') do end",
       "pattern work budget of 250000 steps exceeded"},
      {"long pattern", "string.match(string.rep('a', 300000), string.rep('a?', 300000))",
       "pattern nesting limit of 200 exceeded"},
      {"deep captures", "string.match('x', string.rep('(', 300000))", "too many captures"},
      {"huge set", "string.rep('b', 2^20):find('[' .. string.rep('a', 2^19) .. ']')",
       "pattern work budget of 250000 steps exceeded"},
      {"balance over and over", "string.rep('(', 2^20):gsub('%b()', '')", "pattern work budget of 250000 steps exceeded"},
      {"back-reference over and over", "string.rep('a', 2^16):find('(a*)%1%1b')",
       "pattern work budget of 250000 steps exceeded"},
      {"replacement of empty captures", "string.rep('x', 2^20):gsub('()', string.rep('%1', 2^19))",
       "pattern work budget of 250000 steps exceeded"},
      {"huge substitution", "string.rep('x', 2^16):gsub('.+', string.rep('%0', 17))", "string.gsub would make more than 1048576 bytes"},
      {"huge replacements", "string.rep('x', 2^11):gsub('x', function() return string.rep('y', 2^10) end)",
       "string.gsub would make more than 1048576 bytes"},
      {"looping replacement", "('abc'):gsub('.', function() while true do end end)", "budget of"},
      {"caught pattern budget", "local s = string.rep('a', 5000) while true do pcall(s.find, s, 'a*a*a*a*a*a*b') end",
       "time budget of 250 ms exceeded"},
      {"huge repeat", "string.rep('x', 2^40)", "string.rep would make more than 1048576 bytes"},
      {"finalizer", "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end",
       "attempt to call global 'newproxy'"},
      {"collector", "collectgarbage('collect')", "attempt to call global 'collectgarbage'"},
      {"collector count", "return gcinfo()", "attempt to call global 'gcinfo'"},
      {"looping handler", "xpcall(function() while true do end end, function() while true do end end)", "budget of"},
      {"handler after a caught budget", "while true do xpcall(function() while true do end end, print) end", "budget of"},
      // Each instruction copies 8 MB inside C: the instruction budget is far away, the clock is not.
      {"work inside C", "local t = {} for i = 1, 8 do t[i] = string.rep('x', 2^20) end "
                        "local big = table.concat(t) t = nil while true do local copy = big .. 'y' end",
       "time budget of 250 ms exceeded"},
      {"sort in C", "local t = {} for i = 1, 200000 do t[i] = -i end table.sort(t)",
       "table.sort of more than 100000 entries"},
      {"deep recursion", "local function f() return 1 + f() end f()", "stack overflow"},
      {"error that is no text", "error({})", "(the error is not a text)"},
  };
  ScratchFolder folder;
  const std::string good = folder.path("good.lua");
  folder.write("good.lua", GOOD_SCRIPT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.path("hostile.lua");
    folder.write("hostile.lua", c.source);
    TileEventScript script;
    DiagnosticsCapture diagnostics;
    EXPECT_EQ(script.runScript(path), 1);
    const std::vector<std::string> lines = diagnostics.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(path + ": tile-event script failed, the event marker stays: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(script.getEventMarker()->x, 0);
    EXPECT_EQ(script.runScript(good), 2);
    EXPECT_EQ(script.getEventMarker()->x, 6 * TileEventScript::MARKER_TILE_SIZE);
    // And the next level's state, made right after such a run, is whole.
    TileEventScript next;
    next.runScript(path);
    diagnostics.take();
    next.reset();
    EXPECT_EQ(next.runScript(good), 1);
    EXPECT_EQ(next.getEventMarker()->x, 5 * TileEventScript::MARKER_TILE_SIZE);
  }
}

TEST(HostileScript, RepeatingNothingAnyNumberOfTimesIsQuickAndEmpty) {
  ScratchFolder folder;
  const std::string path = folder.path("script.lua");
  folder.write("script.lua", "local s = string.rep('', 1e15) .. string.rep('ab', 3) .. string.rep('x', -1)\n"
                             "xCoors = {#s} yCoors = {0} paths = {s}");
  TileEventScript script;
  EXPECT_EQ(script.runScript(path), 1);
  EXPECT_EQ(script.getEventMarker()->x, 6 * TileEventScript::MARKER_TILE_SIZE);
  EXPECT_EQ(script.getObjectivePath(), L"ababab");
}

TEST(HostileScript, PrintWritesAtMostItsLimitInARun) {
  ScratchFolder folder;
  const std::string path = folder.path("script.lua");
  folder.write("script.lua", "local s = string.rep('x', 2^20) for i = 1, 1000 do print(s, i) end\n" + std::string(GOOD_SCRIPT));
  TileEventScript script;
  testing::internal::CaptureStdout();
  script.runScript(path);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.size(), TileEventScript::PRINT_LIMIT);
  EXPECT_EQ(script.getEventMarker()->x, 5 * TileEventScript::MARKER_TILE_SIZE);
  // The limit is a run's: the next run prints again.
  folder.write("script.lua", "print('again', 2)\n" + std::string(GOOD_SCRIPT));
  testing::internal::CaptureStdout();
  script.runScript(path);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "again\t2\n");
}

// A script that fills the memory cap to its last bytes and keeps it: reading the event tables
// afterwards must fail the run, not panic (which ends the program), and the next level's state
// must be made after this one is closed, not beside it.
TEST(HostileScript, AScriptThatKeepsTheMemoryFullEndsNeitherTheGameNorTheNextLevel) {
  ScratchFolder folder;
  const std::string hoarder = folder.path("hoarder.lua");
  folder.write("hoarder.lua", R"(
hoard = hoard or {}
local size = 2^20
while size >= 1 do
  pcall(function() while true do hoard[#hoard + 1] = string.rep('x', size) .. #hoard end end)
  size = math.floor(size / 2)
end
)");
  const std::string good = folder.path("good.lua");
  folder.write("good.lua", GOOD_SCRIPT);
  TileEventScript script;
  DiagnosticsCapture diagnostics;
  for (int32_t run = 1; run <= 3; ++run) EXPECT_EQ(script.runScript(hoarder), run);
  const std::vector<std::string> lines = diagnostics.take();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_NE(line.find(hoarder + ": tile-event script failed"), std::string::npos) << line;
  script.reset();
  EXPECT_EQ(script.runScript(good), 1);
  EXPECT_EQ(script.getEventMarker()->x, 5 * TileEventScript::MARKER_TILE_SIZE);
}

}  // namespace
