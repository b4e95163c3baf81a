/*
 * Each test starts with a fresh capture; at its end the lines are taken and the capture dropped,
 * and any line left fails the test.
 */
#include "support/UnexpectedDiagnostics.h"

#include <string>
#include <vector>

void UnexpectedDiagnostics::OnTestStart(const testing::TestInfo&) { capture.emplace(); }

void UnexpectedDiagnostics::OnTestEnd(const testing::TestInfo&) {
  const std::vector<std::string> lines = capture->take();
  capture.reset();
  if (lines.empty()) return;
  std::string message = "diagnostics the test did not expect:";
  for (const std::string& line : lines) message += "\n  " + line;
  ADD_FAILURE() << message;
}
