#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentFolder.h"
#include "game/VexmoorDataLoader.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/WorkingDirectory.h"

namespace {

namespace fs = std::filesystem;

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
  const std::vector<Case> cases = {{"SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n", true},
                                   {"SCREEN_WIDTH:0\nSCREEN_HEIGHT:480\n", false},
                                   {"SCREEN_WIDTH:640\n", false},
                                   {"SCREEN_WIDTH:-640\nSCREEN_HEIGHT:480\n", false}};
  for (const Case& c : cases) {
    writeConfiguration(c.content);
    EXPECT_EQ(check(), c.usable) << c.content;
    EXPECT_TRUE(c.usable ? diagnostics.reported({})
                         : diagnostics.reported(
                               {"VexmoorGameInit.txt: SCREEN_WIDTH and SCREEN_HEIGHT must be positive numbers"}))
        << c.content;
  }
}

TEST_F(StartupTest, AMissingConfigurationIsOneLineNamingIt) {
  EXPECT_FALSE(check());
  EXPECT_TRUE(diagnostics.reported({"VexmoorGameInit.txt: game configuration not found"}));
}

TEST_F(StartupTest, TheWorkingDirectoryWinsOverTheBuiltInContent) {
  writeConfiguration("SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n");
  WorkingDirectory inFolder(folder);
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", "/nonexistent"));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST_F(StartupTest, WithoutLocalContentTheGameEntersItsContentFolder) {
  writeConfiguration("SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n");
  WorkingDirectory inTemp(fs::temp_directory_path());
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", folder.string()));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));

  WorkingDirectory inTempAgain(fs::temp_directory_path());
  EXPECT_FALSE(ContentFolder::enter("data/VexmoorGameInit.txt", "/nonexistent/vexmoor"));
  EXPECT_TRUE(diagnostics.reported(
      {"data/VexmoorGameInit.txt: not in the working directory, and no content folder at /nonexistent/vexmoor"}));
}

}  // namespace
