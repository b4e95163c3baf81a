// The test program's entry point: GoogleTest, with every test run inside a diagnostics capture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/UnexpectedDiagnostics.h"

int main(int argc, char** argv) {
  // Headless however the program is started (ctest, a debugger, by hand): SDL's dummy video and
  // audio and the software renderer, unless the caller chose otherwise.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  // Appended after the result printer, so it hears of a test's end first; GoogleTest owns it.
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedDiagnostics);
  return RUN_ALL_TESTS();
}
