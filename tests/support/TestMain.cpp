// The test program's entry point: GoogleTest, with every test run inside a diagnostics capture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ScratchFolder.h"
#include "support/UnexpectedDiagnostics.h"

int main(int argc, char** argv) {
  // Headless however the program is started (ctest, a debugger, by hand): SDL's dummy video and
  // audio and the software renderer, unless the caller chose otherwise.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // The player's settings, progress, replays and debug output are never the tests' to touch: the
  // data and configuration folders are the run's own, unless a test sets its own.
  const ScratchFolder home;
  setenv("XDG_DATA_HOME", (home.folder() / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home.folder() / "config").c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  // Appended after the result printer, so it hears of a test's end first; GoogleTest owns it.
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedDiagnostics);
  return RUN_ALL_TESTS();
}
