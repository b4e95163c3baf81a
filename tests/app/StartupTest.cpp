/*
 * Tests two startup steps: whether the game configuration gives a usable screen size, and which
 * folder `ContentFolder::enter` makes the working directory. Every test gets a fresh scratch
 * folder and captures the diagnostic lines, so a test can check both the result and the exact line
 * reported. The folder tests choose the working directory with `WorkingDirectory`, list candidate
 * folders with `ContentFolder::candidates`, and compare `fs::current_path()` with the folder
 * expected to hold `data/VexmoorGameInit.txt`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "game/content/VexmoorDataLoader.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/WorkingDirectory.h"

namespace {

namespace fs = std::filesystem;

// `scratch` is declared before `folder`, so the reference binds to a scratch folder that already
// exists.
struct StartupTest : testing::Test {
  void writeConfiguration(const std::string& content) { scratch.write("data/VexmoorGameInit.txt", content); }
  bool check() { return VexmoorDataLoader::checkGameConfiguration(scratch.widePath("data/VexmoorGameInit.txt")); }
  ScratchFolder scratch;
  const fs::path& folder = scratch.folder();
  DiagnosticsCapture diagnostics;
};

TEST_F(StartupTest, AConfigurationNeedsAPositiveScreenSize) {
  struct Case {
    std::string content;
    bool usable;
  };
  // One usable pair, then zero width, missing height and negative width; all three bad cases
  // report the same single line.
  const std::vector<Case> cases = {{"SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n", true},
                                   {"SCREEN_WIDTH:0\nSCREEN_HEIGHT:480\n", false},
                                   {"SCREEN_WIDTH:640\n", false},
                                   {"SCREEN_WIDTH:-640\nSCREEN_HEIGHT:480\n", false}};
  for (const Case& c : cases) {
    writeConfiguration(c.content);
    EXPECT_EQ(check(), c.usable) << c.content;
    // A usable configuration must report no line at all.
    EXPECT_TRUE(c.usable ? diagnostics.reported({})
                         : diagnostics.reported(
                               {"VexmoorGameInit.txt: SCREEN_WIDTH and SCREEN_HEIGHT must be positive numbers"}))
        << c.content;
  }
}

TEST_F(StartupTest, AMissingConfigurationIsOneLineNamingIt) {
  // Nothing is written here, so the scratch folder holds no configuration.
  EXPECT_FALSE(check());
  EXPECT_TRUE(diagnostics.reported({"VexmoorGameInit.txt: game configuration not found"}));
}

TEST_F(StartupTest, TheWorkingDirectoryWinsOverTheBuiltInContent) {
  writeConfiguration("SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n");
  WorkingDirectory inFolder(folder);
  // The executable folder is empty and the built-in folder does not exist, so only the working
  // directory can hold the file.
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", ContentFolder::candidates("", "/nonexistent")));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST_F(StartupTest, WithoutLocalContentTheGameEntersItsContentFolder) {
  writeConfiguration("SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n");
  WorkingDirectory inTemp(fs::temp_directory_path());
  // The temporary directory holds no configuration, so entry falls through to the content folder
  // passed as the second argument.
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", ContentFolder::candidates("", folder)));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));

  WorkingDirectory inTempAgain(fs::temp_directory_path());
  // On failure the line lists each searched folder in order: the working directory, then the
  // built-in folder. The empty executable folder adds no entry.
  EXPECT_FALSE(ContentFolder::enter("data/VexmoorGameInit.txt", ContentFolder::candidates("", "/nonexistent/vexmoor")));
  EXPECT_EQ(diagnostics.take(), std::vector<std::string>{"data/VexmoorGameInit.txt: not found in " +
                                                         fs::current_path().string() + ", /nonexistent/vexmoor"});
}

// A designer's folder, an installed tree (bin/ beside share/vexmoor) and a source tree's assets,
// as real folders; each case puts the configuration into some of them.
TEST_F(StartupTest, ContentIsSoughtInTheWorkingDirectoryThenBesideTheProgramThenInTheSourceTree) {
  const fs::path work = folder / "work";
  const fs::path installed = folder / "prefix/share/vexmoor";
  const fs::path source = folder / "source/assets";
  for (const fs::path& place : {work, installed, source}) fs::create_directories(place / "data");
  fs::create_directories(folder / "prefix/bin");
  // SDL gives the executable's folder with a trailing slash.
  const fs::path executableFolder = (folder / "prefix/bin").string() + "/";
  struct Case {
    std::vector<fs::path> holding;
    fs::path entered;
  };
  // Precedence, case by case: the working directory beats everything, the installed tree
  // (prefix/share/vexmoor, reached from prefix/bin/) beats the source tree, and the source tree is
  // used only when it alone holds the file.
  const std::vector<Case> cases = {{{work, installed, source}, work},
                                   {{installed, source}, installed},
                                   {{work, source}, work},
                                   {{source}, source}};
  for (const Case& c : cases) {
    // Clears the previous case's files so each case starts with none.
    for (const fs::path& place : {work, installed, source}) fs::remove(place / "data/VexmoorGameInit.txt");
    // `SCREEN_WIDTH:1` alone would fail `checkGameConfiguration`. Entry still succeeds, so `enter`
    // looks only for the file's presence.
    for (const fs::path& place : c.holding) std::ofstream(place / "data/VexmoorGameInit.txt") << "SCREEN_WIDTH:1\n";
    WorkingDirectory inWork(work);
    EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", ContentFolder::candidates(executableFolder, source)));
    EXPECT_EQ(fs::current_path(), fs::canonical(c.entered)) << c.entered;
  }

  for (const fs::path& place : {work, installed, source}) fs::remove(place / "data/VexmoorGameInit.txt");
  WorkingDirectory inWork(work);
  EXPECT_FALSE(ContentFolder::enter("data/VexmoorGameInit.txt", ContentFolder::candidates(executableFolder, source)));
  // The working directory appears canonicalised; the installed and source folders appear as built.
  EXPECT_EQ(diagnostics.take(),
            std::vector<std::string>{"data/VexmoorGameInit.txt: not found in " + fs::canonical(work).string() + ", " +
                                     installed.string() + ", " + source.string()});
  // A failed entry leaves the working directory where it was.
  EXPECT_EQ(fs::current_path(), fs::canonical(work));
}

}  // namespace
