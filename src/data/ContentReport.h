#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/Log.h"

// What the content checker (or a designer's reload of a level) found: each problem as "file:line: error|warning: message", in the
// order found, each once. Line 0 means the problem has no line of its own: a file that is missing
// or cannot be read. A key the file lacks is at line 1.
class ContentReport {
 public:
  enum class Severity { ERROR, WARNING };
  struct Finding {
    std::string file;
    uint32_t line = 0;
    Severity severity = Severity::ERROR;
    std::string message;
  };

  void add(const std::string& file, uint32_t line, Severity severity, const std::string& message);
  void error(const std::string& file, uint32_t line, const std::string& message) { add(file, line, Severity::ERROR, message); }
  void warning(const std::string& file, uint32_t line, const std::string& message) {
    add(file, line, Severity::WARNING, message);
  }

  // Finds the line of a problem that names none itself; 0 when it cannot.
  using LineFinder = std::function<uint32_t(const std::string& problem)>;

  // While it lives, the game's own diagnostics (the parsers', the script's) become errors of the
  // report. The line is the one a Tiled map's message starts with ("line 12: ..."), or the one of
  // the key the message starts with ("NUM_ROWS 5000 is more
  // than ...", line 1 for "NUM_ROWS is missing"), or the line a Lua error gives ("TileEventScript1.lua:7: ..."), else the one the
  // finder gives, else 0.
  class Capture {
   public:
    explicit Capture(ContentReport& report, LineFinder finder = nullptr);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    // Whether a diagnostic came in since it began.
    bool anyReported() const { return reported; }

   private:
    Log::Sink replaced;
    bool reported = false;
  };

  size_t errorCount() const;
  size_t warningCount() const;
  const std::vector<Finding>& getFindings() const { return findings; }
  // Every finding, one a line, then one summary line.
  void print(std::ostream& out) const;

 private:
  void addDiagnostic(const std::string& subject, const std::string& problem, const LineFinder& finder);

  std::vector<Finding> findings;
};
