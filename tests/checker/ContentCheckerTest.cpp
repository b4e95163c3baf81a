#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A check walks every level of its content: nine levels take the sanitized build over 10 s.
ProgramRun runChecker(const std::string& arguments) { return ProgramRun::run(VEXMOOR_CHECK_PROGRAM, arguments, "", 120); }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(ContentChecker, TheShippedContentHasNoProblemWhetherNamedOrFoundAsTheGameFindsIt) {
  // The tests run in the build folder, which holds no content: the checker then finds the source
  // tree's assets, as the game would.
  for (const std::string& folder : {TestEnvironment::SHIPPED_CONTENT.string(), std::string()}) {
    const ProgramRun run = runChecker(folder);
    EXPECT_EQ(run.exitCode, 0) << folder;
    EXPECT_EQ(run.out, "0 errors, 0 warnings\n") << folder;
    EXPECT_TRUE(run.errLines.empty()) << folder;
  }
}

// Each folder of tests/fixtures/checker holds a copy of a few files of the six-level fixture (whose
// first three levels are the shipped ones in the three-file form) with one fault, and in
// expected.txt the lines the checker must print for it, in order (each line given whole, or up to
// where the image library's own words begin). The rest of the content is that fixture's.
TEST(ContentChecker, EachBrokenFixtureIsNamedWithItsFileAndLine) {
  const fs::path fixtures = TestEnvironment::FIXTURES / "checker";
  size_t cases = 0;
  for (const fs::directory_entry& fixture : fs::directory_iterator(fixtures)) {
    SCOPED_TRACE(fixture.path().filename().string());
    ++cases;
    ScratchFolder content;
    fs::copy(TestEnvironment::FIXTURES / "six_levels", content.folder(), fs::copy_options::recursive);
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(fixture.path())) {
      if (!file.is_regular_file() || file.path().filename() == "expected.txt") continue;
      fs::copy_file(file.path(), content.folder() / fs::relative(file.path(), fixture.path()),
                    fs::copy_options::overwrite_existing);
    }
    std::stringstream expectedText;
    expectedText << std::ifstream(fixture.path() / "expected.txt").rdbuf();
    const std::vector<std::string> expected = linesOf(expectedText.str());
    ASSERT_FALSE(expected.empty());

    const ProgramRun run = runChecker(content.folder().string());
    std::vector<std::string> printed = linesOf(run.out);
    ASSERT_FALSE(printed.empty());
    const std::string summary = printed.back();
    printed.pop_back();
    ASSERT_EQ(printed.size(), expected.size()) << run.out;
    size_t errors = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(printed[i].rfind(expected[i], 0), 0u) << printed[i] << "\ndoes not start with\n" << expected[i];
      if (expected[i].find(": error: ") != std::string::npos) ++errors;
    }
    const size_t warnings = expected.size() - errors;
    EXPECT_EQ(summary, std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
                           (warnings == 1 ? " warning" : " warnings"));
    EXPECT_EQ(run.exitCode, errors == 0 ? 0 : 1);
    EXPECT_TRUE(run.errLines.empty());
  }
  EXPECT_GE(cases, 12u);
}

// What would stop the game stops the checker neither: a pipe where an image or a sound should be,
// and an image whose header declares a size past the cap, are each named with the reason.
TEST(ContentChecker, APipeAndAHugeImageAreNamedAndTheCheckGoesOn) {
  ScratchFolder content;
  fs::copy(TestEnvironment::SHIPPED_CONTENT, content.folder(), fs::copy_options::recursive);
  fs::remove(content.folder() / "textures/world/event_tile.png");
  content.makePipe("textures/world/event_tile.png");
  fs::remove(content.folder() / "textures/world/fog.png");
  content.writeImageHeader("textures/world/fog.png", 100000, 128);
  fs::remove(content.folder() / "music/SoundEffects.xwb/BotHit.wav");
  content.makePipe("music/SoundEffects.xwb/BotHit.wav");
  const ProgramRun run = runChecker(content.folder().string());
  const auto printed = [&run](const std::string& part) { return run.out.find(part) != std::string::npos; };
  EXPECT_TRUE(printed("image textures/world/event_tile.png cannot be loaded: is not a regular file")) << run.out;
  EXPECT_TRUE(printed("image textures/world/fog.png cannot be loaded: declares 100000 x 128 pixels")) << run.out;
  EXPECT_TRUE(printed("BotHit.wav is not a regular file")) << run.out;
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errLines.empty());
}

TEST(ContentChecker, AFolderWithoutContentOrAWrongCommandLineIsOneLineOnStderr) {
  ScratchFolder empty;
  const ProgramRun noContent = runChecker(empty.folder().string());
  EXPECT_EQ(noContent.exitCode, 1);
  ASSERT_EQ(noContent.errLines.size(), 1u);
  EXPECT_EQ(noContent.errLines[0], "data/VexmoorGameInit.txt: not found in " + empty.folder().string());
  const ProgramRun wrong = runChecker("--bogus");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.errLines, std::vector<std::string>{"vexmoor-check: unexpected argument --bogus"});
  const ProgramRun help = runChecker("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: vexmoor-check [FOLDER | --version | --help]\n", 0), 0u);
}

}  // namespace
