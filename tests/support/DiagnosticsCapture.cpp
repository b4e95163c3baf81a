/*
 * Replaces the log sink while the capture lives and holds each reported subject and problem; take
 * and its wrappers hand them over and empty the store, and the destructor puts the old sink back
 * and reports again whatever is still held.
 */
#include "support/DiagnosticsCapture.h"

#include <utility>

// The lambda writes into held, which is declared before replaced and so exists by the time the
// sink is installed.
DiagnosticsCapture::DiagnosticsCapture()
    : replaced(Log::setSink([this](std::string_view subject, std::string_view problem) {
        held.push_back({std::string(subject), std::string(problem)});
      })) {}

DiagnosticsCapture::~DiagnosticsCapture() {
  // The old sink goes back first, so re-reporting reaches it and does not append to held while
  // held is being walked.
  Log::setSink(std::move(replaced));
  for (const Diagnostic& diagnostic : held) Log::problem(diagnostic.subject, diagnostic.problem);
}

std::vector<std::string> DiagnosticsCapture::take() {
  std::vector<std::string> lines;
  for (const Diagnostic& diagnostic : held) lines.push_back(diagnostic.subject + ": " + diagnostic.problem);
  held.clear();
  return lines;
}

std::string DiagnosticsCapture::takeText() {
  std::string text;
  for (const std::string& line : take()) text += line + "\n";
  return text;
}

testing::AssertionResult DiagnosticsCapture::reported(const std::vector<std::string>& fragments) {
  const std::vector<std::string> lines = take();
  std::vector<bool> taken(lines.size(), false);
  size_t found = 0;
  for (const std::string& fragment : fragments) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!taken[i] && lines[i].find(fragment) != std::string::npos) {
        taken[i] = true;
        ++found;
        break;
      }
    }
  }
  // Success needs every fragment matched and no line left over: fragments {"a"} with lines {"ab",
  // "ac"} match once against two lines and fail.
  testing::AssertionResult result =
      found == fragments.size() && found == lines.size() ? testing::AssertionSuccess() : testing::AssertionFailure();
  result << "expected " << fragments.size() << " diagnostic(s), one containing each of:";
  for (const std::string& fragment : fragments) result << "\n  " << fragment;
  result << "\nreported " << lines.size() << ":";
  for (const std::string& line : lines) result << "\n  " << line;
  return result;
}
