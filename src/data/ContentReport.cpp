#include "data/ContentReport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <utility>

#include "data/PropertyLines.h"
#include "data/WideText.h"

namespace {
// The number after "<file>:" in the problem text (a Lua error names its chunk so); 0 when none.
uint32_t luaLine(const std::string& file, const std::string& problem) {
  const std::string marker = file + ":";
  for (size_t at = problem.find(marker); at != std::string::npos; at = problem.find(marker, at + 1)) {
    size_t digit = at + marker.size();
    uint32_t line = 0;
    while (digit < problem.size() && std::isdigit(static_cast<unsigned char>(problem[digit])) && line < 10'000'000) {
      line = line * 10 + static_cast<uint32_t>(problem[digit++] - '0');
    }
    if (digit > at + marker.size() && digit < problem.size() && problem[digit] == ':') return line;
  }
  return 0;
}

// The line of the key the problem starts with ("KEY 5000 is more ...", "KEY: 'abc' is not ..."), when
// the file has that key; line 1 for a key the file lacks ("KEY is missing"), the top of the file
// being where a key of no fixed place belongs.
uint32_t keyLine(const std::string& file, const std::string& problem) {
  std::string key = problem.substr(0, problem.find(' '));
  if (!key.empty() && key.back() == ':') key.pop_back();
  std::error_code error;
  // Only a file that reads: reading one that does not would report it again, into this capture.
  if (key.empty() || key.size() + 1 >= problem.size() || !std::filesystem::is_regular_file(file, error)) return 0;
  if (problem == key + " is missing") return 1;
  return PropertyLines(WideText::widen(file)).lineOf(WideText::widen(key));
}
}  // namespace

void ContentReport::add(const std::string& file, uint32_t line, Severity severity, const std::string& message) {
  Finding finding{file, line, severity, message};
  const auto same = [&](const Finding& known) {
    return known.file == file && known.line == line && known.severity == severity && known.message == message;
  };
  if (std::none_of(findings.begin(), findings.end(), same)) findings.push_back(std::move(finding));
}

void ContentReport::addDiagnostic(const std::string& subject, const std::string& problem, const LineFinder& finder) {
  // A Tiled map's reader names the element's line first ("line 12: tile layer ..."): the line is
  // the finding's own.
  if (problem.rfind("line ", 0) == 0) {
    const size_t colon = problem.find(": ");
    uint32_t line = 0;
    const auto [end, failure] = std::from_chars(problem.data() + 5, problem.data() + std::min(colon, problem.size()), line);
    if (failure == std::errc() && end == problem.data() + colon) {
      error(subject, line, problem.substr(colon + 2));
      return;
    }
  }
  uint32_t line = luaLine(subject, problem);
  if (line == 0) line = keyLine(subject, problem);
  if (line == 0 && finder) line = finder(problem);
  error(subject, line, problem);
}

ContentReport::Capture::Capture(ContentReport& report, LineFinder finder) {
  replaced = Log::setSink([this, &report, finder = std::move(finder)](std::string_view subject, std::string_view problem) {
    reported = true;
    report.addDiagnostic(std::string(subject), std::string(problem), finder);
  });
}

ContentReport::Capture::~Capture() { Log::setSink(std::move(replaced)); }

size_t ContentReport::errorCount() const {
  return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                           [](const Finding& finding) { return finding.severity == Severity::ERROR; }));
}

size_t ContentReport::warningCount() const { return findings.size() - errorCount(); }

void ContentReport::print(std::ostream& out) const {
  for (const Finding& finding : findings) {
    out << finding.file << ':' << finding.line << ": " << (finding.severity == Severity::ERROR ? "error" : "warning")
        << ": " << finding.message << '\n';
  }
  const size_t errors = errorCount();
  const size_t warnings = warningCount();
  out << errors << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning" : " warnings")
      << '\n';
}
