#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/Log.h"

// Takes the game's diagnostics while it lives, in place of the sink it replaces (the innermost
// capture gets them). Every test runs inside one (see UnexpectedDiagnostics); a test that expects
// some makes its own and checks them. What a capture holds when it goes is reported again to the sink it
// replaced, so a capture that nobody checked hides nothing: the test still fails.
class DiagnosticsCapture {
 public:
  DiagnosticsCapture();
  ~DiagnosticsCapture();
  DiagnosticsCapture(const DiagnosticsCapture&) = delete;
  DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;

  // The lines reported since the last take, as stderr would show them without the line break.
  std::vector<std::string> take();
  // Takes the lines as stderr would show them: each ended by a line break.
  std::string takeText();
  // Takes the lines and succeeds when each fragment is in a line of its own and no line is left
  // over: no fragments expect no line. The order is free; each fragment takes the first line not
  // yet taken that contains it.
  testing::AssertionResult reported(const std::vector<std::string>& fragments);

 private:
  struct Diagnostic {
    std::string subject;
    std::string problem;
  };

  std::vector<Diagnostic> held;
  Log::Sink replaced;
};
