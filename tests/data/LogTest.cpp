/*
 * Tests where Log sends its messages. stderrOf redirects file descriptor 2 into a scratch file
 * while a callable runs and returns what was written there. The first test removes the installed
 * sink to see the plain stderr output. The second checks that nested DiagnosticsCapture objects
 * hand messages they did not take to the capture they replaced.
 */
#include "data/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"

namespace {

// What the process writes on stderr (file descriptor 2) while `report` runs.
template <typename Report>
std::string stderrOf(Report report) {
  const ScratchFolder scratch;
  const std::string file = scratch.path("stderr.txt");
  // Flushing first keeps earlier buffered output out of the file.
  std::cerr.flush();
  // The original stderr is kept so it can be put back afterwards.
  const int saved = dup(2);
  const int output = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(output, 2);
  // After dup2, descriptor 2 holds the file open by itself, so the extra descriptor can be closed.
  close(output);
  report();
  // Flushing before restoring makes sure everything written during `report` lands in the file.
  std::cerr.flush();
  dup2(saved, 2);
  close(saved);
  std::stringstream written;
  written << std::ifstream(file).rdbuf();
  return written.str();
}

TEST(Log, WithoutASinkEachDiagnosticIsOneLineOnStderr) {
  // The capture every test runs in steps aside for this test.
  Log::Sink capture = Log::setSink({});
  const std::string written = stderrOf([] {
    Log::problem("data/levels/moor.txt", "cannot be read; using empty values");
    Log::problem("audio", "no audio device (none); the game plays without sound");
  });
  // Puts back the capture that the surrounding test run expects.
  Log::setSink(std::move(capture));
  EXPECT_EQ(written,
            "data/levels/moor.txt: cannot be read; using empty values\n"
            "audio: no audio device (none); the game plays without sound\n");
}

TEST(Log, ACaptureHandsWhatItDidNotTakeToTheSinkItReplaced) {
  DiagnosticsCapture outer;
  {
    DiagnosticsCapture inner;
    Log::problem("a.txt", "taken");
    EXPECT_EQ(inner.take(), std::vector<std::string>{"a.txt: taken"});
    Log::problem("b.txt", "left over");
    // While the inner capture exists, the outer one sees nothing. The leftover message reaches it
    // only after the inner capture is destroyed.
    EXPECT_EQ(outer.take(), std::vector<std::string>{});
  }
  Log::problem("c.txt", "after");
  EXPECT_EQ(outer.take(), (std::vector<std::string>{"b.txt: left over", "c.txt: after"}));
}

}  // namespace
