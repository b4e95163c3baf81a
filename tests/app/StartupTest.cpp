#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ContentFolder.h"
#include "game/VexmoorDataLoader.h"
#include "support/DiagnosticsCapture.h"

namespace {

namespace fs = std::filesystem;

struct StartupTest : testing::Test {
  // One folder per test: CTest runs tests in parallel processes.
  fs::path folder = fs::temp_directory_path() /
                    (std::string("vexmoor_startup_") + testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path previous = fs::current_path();
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  void writeConfiguration(const std::string& content) { std::ofstream(folder / "data/VexmoorGameInit.txt") << content; }
  bool check() { return VexmoorDataLoader::checkGameConfiguration((folder / "data/VexmoorGameInit.txt").wstring()); }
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
  fs::current_path(folder);
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", "/nonexistent"));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST_F(StartupTest, WithoutLocalContentTheGameEntersItsContentFolder) {
  writeConfiguration("SCREEN_WIDTH:640\nSCREEN_HEIGHT:480\n");
  fs::current_path(fs::temp_directory_path());
  EXPECT_TRUE(ContentFolder::enter("data/VexmoorGameInit.txt", folder.string()));
  EXPECT_EQ(fs::current_path(), fs::canonical(folder));

  fs::current_path(fs::temp_directory_path());
  EXPECT_FALSE(ContentFolder::enter("data/VexmoorGameInit.txt", "/nonexistent/vexmoor"));
  EXPECT_TRUE(diagnostics.reported(
      {"data/VexmoorGameInit.txt: not in the working directory, and no content folder at /nonexistent/vexmoor"}));
}

}  // namespace
