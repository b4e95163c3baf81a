#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

using GameRun = ProgramRun;

// Runs the built game with the arguments and environment given.
GameRun runGame(const std::string& arguments, const std::string& environment = "") {
  return ProgramRun::run(VEXMOOR_GAME_PROGRAM, arguments, environment);
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
  const GameRun help = runGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: vexmoor [--version | --help | [--level NAME] [--watch] | --replay FILE [--verify]]\n", 0), 0u);
  EXPECT_NE(help.out.find("F12"), std::string::npos);
  EXPECT_TRUE(help.errLines.empty());
  const GameRun version = runGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("vexmoor ", 0), 0u);
}

TEST(CommandLine, AnyOtherArgumentIsOneLineAndTheHelpWithExitCodeTwoBeforeAnyWindow) {
  // No video at all: a window would fail differently, so exit code 2 shows none was tried.
  for (const std::string arguments : {"--bogus", "--help extra", "level1"}) {
    const GameRun run = runGame(arguments, "SDL_VIDEODRIVER=none");
    EXPECT_EQ(run.exitCode, 2) << arguments;
    ASSERT_EQ(run.errLines.size(), 1u) << arguments;
    EXPECT_EQ(run.errLines[0].rfind("vexmoor: unexpected argument ", 0), 0u) << run.errLines[0];
    EXPECT_EQ(run.out.rfind("Usage: vexmoor [--version | --help | [--level NAME] [--watch] | --replay FILE [--verify]]\n", 0), 0u) << run.out;
  }
}

TEST(CommandLine, WithoutAVideoDriverTheGameSaysSoOnceAndExitsOne) {
  for (const std::string driver : {"none", "x11 DISPLAY=:987654"}) {
    const GameRun run = runGame("", "SDL_VIDEODRIVER=" + driver + " SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1) << driver;
    ASSERT_EQ(run.errLines.size(), 1u) << driver;
    EXPECT_EQ(run.errLines[0].rfind("window: SDL video could not start: ", 0), 0u) << run.errLines[0];
  }
}

TEST(CommandLine, WithNoDisplayAtAllTheGameSaysSoOnceAndExitsOne) {
  // As a user meets it: no display variable and no driver asked for. SDL would fall back to a
  // driver that shows nothing; only a named SDL_VIDEODRIVER may choose one. A login session has a
  // runtime folder (without one, Wayland's client library adds a line of its own).
  const std::string runtime = std::filesystem::temp_directory_path().string();
  const GameRun run = runGame("", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                  "XDG_RUNTIME_DIR=" + runtime);
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.errLines.size(), 1u);
  EXPECT_EQ(run.errLines[0].rfind("no display: ", 0), 0u) << run.errLines[0];
}

}  // namespace
