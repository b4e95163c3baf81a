/*
 * Tests that Progress keeps a best for each figure per level and difficulty, and that ProgressFile
 * loads, reports on and saves that progress as KEY:value text lines. A ProgressFile is loaded from
 * a path, its Progress is changed through values(), and save() writes ProgressFile::format of it
 * back to the same path. Problems are checked through DiagnosticsCapture, one stderr line per file
 * prefixed with the file's name. Each test works in its own ScratchFolder, and ScopedEnvironment
 * sets the variables that choose the default path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/ProgressFile.h"
#include "support/DiagnosticsCapture.h"
#include "support/KilledWriter.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {
using Difficulty = Settings::Difficulty;

// The arguments go into LevelStatistics in brace order, so every call below reads as steps, shots,
// hits, kills, damage.
LevelStatistics run(int32_t steps, int32_t shots, int32_t hits, int32_t kills, int32_t damage) {
  return LevelStatistics{steps, shots, hits, kills, damage};
}

// Each figure has its own best: fewest steps, most kills, best accuracy (as exact fractions),
// least damage; the first run beats nothing, and an equal figure is no new best.
TEST(Progress, EachFigureKeepsItsOwnBestAndSaysWhichARunBeat) {
  Progress progress;
  const Progress::NewBests first = progress.record("LEVEL_ONE", Difficulty::NORMAL, run(3000, 30, 10, 5, 40));
  EXPECT_FALSE(first.steps || first.kills || first.accuracy || first.damageTaken);

  // Against the first run, 2999 steps beats 3000, 5 kills only ties, 20/60 equals 10/30, and 41
  // damage is worse than 40, so only steps is a new best.
  const Progress::NewBests second = progress.record("LEVEL_ONE", Difficulty::NORMAL, run(2999, 60, 20, 5, 41));
  EXPECT_TRUE(second.steps);
  EXPECT_FALSE(second.kills);     // equal
  EXPECT_FALSE(second.accuracy);  // 20/60 is 10/30
  EXPECT_FALSE(second.damageTaken);

  // Against the bests so far, 4000 steps loses to 2999, while 6 kills beats 5, 2/3 beats 1/3 and 0
  // damage beats 40.
  const Progress::NewBests third = progress.record("LEVEL_ONE", Difficulty::NORMAL, run(4000, 3, 2, 6, 0));
  EXPECT_FALSE(third.steps);
  EXPECT_TRUE(third.kills && third.accuracy && third.damageTaken);
  // The bests now mix runs: steps from the second run, the other three figures from the third.
  const Progress::Bests& bests = *progress.bestsOf("LEVEL_ONE", Difficulty::NORMAL);
  EXPECT_EQ(*bests.steps, 2999);
  EXPECT_EQ(*bests.kills, 6);
  // Accuracy is kept as the hits and shots of the best run, not as a reduced fraction.
  EXPECT_EQ(bests.accuracy->hits, 2);
  EXPECT_EQ(bests.accuracy->shots, 3);
  EXPECT_EQ(*bests.damageTaken, 0);

  // Another difficulty, another record; a run without shots has no accuracy.
  EXPECT_EQ(progress.bestsOf("LEVEL_ONE", Difficulty::HARD), nullptr);
  progress.record("LEVEL_ONE", Difficulty::HARD, run(5000, 0, 0, 0, 80));
  EXPECT_FALSE(progress.bestsOf("LEVEL_ONE", Difficulty::HARD)->accuracy.has_value());
  EXPECT_EQ(progress.bestsOf("LEVEL_TWO", Difficulty::NORMAL), nullptr);
}

TEST(ProgressFile, AMissingFileIsNoProgressQuietlyAndEveryRecordGoesThroughTheFile) {
  ScratchFolder scratch;
  ProgressFile file;
  file.load(scratch.path("vexmoor/progress.txt"));
  EXPECT_TRUE(file.values().furthestLevel.empty());
  EXPECT_TRUE(file.values().levels.empty());
  // Loading a missing file creates nothing; the folder appears only when save() writes.
  EXPECT_FALSE(std::filesystem::exists(scratch.folder() / "vexmoor"));

  file.values().furthestLevel = "LEVEL_4";
  file.values().record("LEVEL_ONE", Difficulty::NORMAL, run(4523, 60, 45, 12, 35));
  file.values().record("LEVEL_ONE", Difficulty::EASY, run(5000, 0, 0, 3, 10));
  file.values().record("LEVEL_12", Difficulty::HARD, run(1, 1, 1, 1, 1));
  ASSERT_TRUE(file.save());
  const std::string text = ScratchFolder::contentOf(file.getPath());
  // Levels and difficulties come out in sorted key order (LEVEL_12 before LEVEL_ONE, EASY before
  // NORMAL), but each run's figures keep the order steps, kills, accuracy, damage. The EASY run
  // had no shots, so it has no ACCURACY line.
  EXPECT_EQ(text,
            "FURTHEST_LEVEL:LEVEL_4\n"
            "LEVEL_12_HARD_STEPS:1\nLEVEL_12_HARD_KILLS:1\nLEVEL_12_HARD_ACCURACY:1/1\nLEVEL_12_HARD_DAMAGE:1\n"
            "LEVEL_ONE_EASY_STEPS:5000\nLEVEL_ONE_EASY_KILLS:3\nLEVEL_ONE_EASY_DAMAGE:10\n"
            "LEVEL_ONE_NORMAL_STEPS:4523\nLEVEL_ONE_NORMAL_KILLS:12\nLEVEL_ONE_NORMAL_ACCURACY:45/60\n"
            "LEVEL_ONE_NORMAL_DAMAGE:35\n");
  DiagnosticsCapture diagnostics;
  ProgressFile again;
  again.load(file.getPath());
  // Reading back what save() wrote reports nothing, and formatting it again gives the same text.
  EXPECT_TRUE(diagnostics.reported({}));
  EXPECT_EQ(ProgressFile::format(again.values()), text);
}

// One broken progress file, the single stderr line it should cause, and whether the good lines
// still load.
struct Malformed {
  const char* name;
  std::string content;
  std::string line;     // the one line on stderr, after the file's name
  bool keepsGoodLines;  // LEVEL_ONE_NORMAL_KILLS:12 survives (and FURTHEST_LEVEL:LEVEL_TWO where given)
};

// Each bad file: no record for what is bad, one line, the file untouched until the progress
// changes; then the file written anew keeps the good lines and drops the bad ones.
TEST(ProgressFile, AMalformedFileKeepsItsGoodLinesSaysOneLineAndIsLeftAlone) {
  const std::string good = "FURTHEST_LEVEL:LEVEL_TWO\nLEVEL_ONE_NORMAL_KILLS:12\n";
  // The binary junk case gives its length as 12 so the embedded NUL byte stays in the string. The
  // expected line shows unprintable bytes as question marks and counts the second bad line in its
  // tail.
  const std::vector<Malformed> cases = {
      {"negative number", good + "LEVEL_ONE_NORMAL_STEPS:-4\n",
       "line 3: LEVEL_ONE_NORMAL_STEPS has a bad value \"-4\"; using the default", true},
      {"not a number", "LEVEL_ONE_NORMAL_DAMAGE:lots\n" + good,
       "line 1: LEVEL_ONE_NORMAL_DAMAGE has a bad value \"lots\"; using the default", true},
      {"too large", good + "LEVEL_ONE_NORMAL_STEPS:12345678901\n", "line 3: LEVEL_ONE_NORMAL_STEPS has a bad value", true},
      {"more hits than shots", good + "LEVEL_ONE_NORMAL_ACCURACY:7/5\n",
       "line 3: LEVEL_ONE_NORMAL_ACCURACY has a bad value \"7/5\"", true},
      {"no shots", good + "LEVEL_ONE_NORMAL_ACCURACY:0/0\n", "line 3: LEVEL_ONE_NORMAL_ACCURACY has a bad value", true},
      {"not a level key", good + "FURTHEST_LEVEL_2:LEVEL_ONE\n", "line 3: unknown key FURTHEST_LEVEL_2", true},
      {"unknown difficulty", good + "LEVEL_ONE_NIGHTMARE_KILLS:3\n", "line 3: unknown key LEVEL_ONE_NIGHTMARE_KILLS", true},
      {"level with a leading zero", good + "LEVEL_04_HARD_KILLS:3\n", "line 3: unknown key LEVEL_04_HARD_KILLS", true},
      {"bad furthest level", "FURTHEST_LEVEL:level one\nLEVEL_ONE_NORMAL_KILLS:12\n",
       "line 1: FURTHEST_LEVEL has a bad value \"level one\"", true},
      {"key given twice", good + "LEVEL_ONE_NORMAL_KILLS:40\n", "line 3: LEVEL_ONE_NORMAL_KILLS is given twice", true},
      {"truncated last line", good + "LEVEL_ONE_NORMAL_ACCURACY:45/", "line 3: LEVEL_ONE_NORMAL_ACCURACY has a bad value \"45/\"", true},
      {"truncated key", good + "LEVEL_ONE_NOR", "line 3: \"LEVEL_ONE_NOR\" is not KEY:value", true},
      {"binary junk", good + std::string("\x01\xff\xfe\0junk\x7f\n\x02:\x03\n", 12),
       "line 3: \"???\?junk?\" is not KEY:value; using the default (and 1 more bad lines)", true},
      {"empty file", "", "is empty; using the default progress", false},
  };
  for (const Malformed& bad : cases) {
    SCOPED_TRACE(bad.name);
    ScratchFolder scratch;
    const std::string path = scratch.path("progress.txt");
    scratch.write("progress.txt", bad.content);
    DiagnosticsCapture diagnostics;
    ProgressFile file;
    file.load(path);
    EXPECT_TRUE(diagnostics.reported({"progress.txt: " + bad.line}));
    const Progress& read = file.values();
    const Progress::Bests* bests = read.bestsOf("LEVEL_ONE", Difficulty::NORMAL);
    // The bad furthest level and empty file cases lack this line, so their furthest level must
    // stay empty.
    const bool givesFurthest = bad.content.find("FURTHEST_LEVEL:LEVEL_TWO") != std::string::npos;
    EXPECT_EQ(read.furthestLevel, givesFurthest ? "LEVEL_TWO" : "");
    EXPECT_EQ(bests != nullptr, bad.keepsGoodLines);
    if (bests) {
      EXPECT_EQ(*bests->kills, 12);
      // Only KILLS came from a good line, so any figure given on a bad line must be left unset.
      EXPECT_FALSE(bests->steps || bests->accuracy || bests->damageTaken);
    }
    // Loading never rewrites a malformed file; it stays byte for byte until a save.
    EXPECT_EQ(ScratchFolder::contentOf(path), bad.content);

    // The player finishes a level.
    file.values().record("LEVEL_TWO", Difficulty::EASY, run(100, 1, 1, 1, 1));
    ASSERT_TRUE(file.save());
    ProgressFile again;
    again.load(path);
    EXPECT_TRUE(diagnostics.reported({}));
    // The rewritten file reloads quietly and formats the same as what was saved, so the bad lines
    // are gone.
    EXPECT_EQ(ProgressFile::format(again.values()), ProgressFile::format(file.values()));
    EXPECT_NE(again.values().bestsOf("LEVEL_TWO", Difficulty::EASY), nullptr);
  }
}

TEST(ProgressFile, AFolderWhereTheFileShouldBeGivesNoProgressAndStays) {
  ScratchFolder scratch;
  const std::string path = scratch.path("progress.txt");
  // The nested "kept" entry is checked at the end to show that the folder and its contents survive
  // both the load and the failed save.
  std::filesystem::create_directories(scratch.folder() / "progress.txt" / "kept");
  DiagnosticsCapture diagnostics;
  ProgressFile file;
  file.load(path);
  EXPECT_TRUE(diagnostics.reported({"progress.txt: is not a file; using the default progress"}));
  EXPECT_TRUE(file.values().levels.empty());
  file.values().furthestLevel = "LEVEL_THREE";
  // save() returns false and reports once instead of replacing the folder.
  EXPECT_FALSE(file.save());
  EXPECT_TRUE(diagnostics.reported({"progress.txt: cannot be written"}));
  EXPECT_TRUE(std::filesystem::is_directory(scratch.folder() / "progress.txt" / "kept"));
}

// The progress is saved through the same whole-or-nothing write as the settings: a game killed
// while saving leaves the old progress or the new one, whole.
TEST(ProgressFile, AGameKilledWhileSavingLeavesAWholeVersion) {
  ScratchFolder scratch;
  ProgressFile file;
  file.load(scratch.path("vexmoor/progress.txt"));
  // Many levels, so that a save takes a while.
  Progress versions[2];
  // Levels 4 to 1999 give 1996 levels, each written as four lines, so every save is a long write.
  // The two versions use different difficulties, so their texts differ throughout.
  for (int32_t level = 4; level < 2000; ++level) {
    versions[0].record("LEVEL_" + std::to_string(level), Difficulty::NORMAL, run(level, 10, 5, 3, 20));
    versions[1].record("LEVEL_" + std::to_string(level), Difficulty::HARD, run(level, 10, 9, 7, 1));
  }
  // The file holds a whole version 0 before any killed writer starts.
  file.values() = versions[0];
  ASSERT_TRUE(file.save());
  const KilledWriter seen = KilledWriter::run(
      file.getPath(),
      [&](int i) {
        // Saves alternate: i = 0 writes version 1, i = 1 writes version 0 again, and so on.
        file.values() = versions[(i + 1) % 2];
        file.save();
      },
      ProgressFile::format(versions[0]), ProgressFile::format(versions[1]), 200);
  // Any content matching neither formatted version would be a half-written file.
  EXPECT_EQ(seen.sawOther, 0);
  EXPECT_GT(seen.sawFirst, 0);
  EXPECT_GT(seen.sawSecond, 0);
}

TEST(ProgressFile, LivesInTheUsersDataFolder) {
  ScopedEnvironment home("HOME", "/home/player");
  {
    ScopedEnvironment data("XDG_DATA_HOME", "/tmp/data");
    // An absolute XDG_DATA_HOME is used as given, with vexmoor/progress.txt under it.
    EXPECT_EQ(ProgressFile::defaultPath(), "/tmp/data/vexmoor/progress.txt");
  }
  {
    // A relative XDG_DATA_HOME is ignored, and the path falls back to HOME/.local/share.
    ScopedEnvironment data("XDG_DATA_HOME", "relative");
    EXPECT_EQ(ProgressFile::defaultPath(), "/home/player/.local/share/vexmoor/progress.txt");
  }
}
}  // namespace
