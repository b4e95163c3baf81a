/*
 * Reads the player's KEY:value files. userPath picks where a file lives, linesOf returns its
 * lines, and read checks each line and hands the good ones to the caller's reader. The bad lines
 * are gathered into a single message, and shown and quoted keep file text printable and short
 * inside it.
 */
#include "data/KeyValueLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "data/Log.h"
#include "data/TextFileReader.h"
#include "data/WideText.h"

namespace KeyValueLines {
std::string userPath(const char* variable, const char* homeFolder, const char* fileName) {
  const std::string inVexmoor = std::string("/vexmoor/") + fileName;
  const char* base = std::getenv(variable);
  // Only an absolute folder is used: a variable of "/data" with fileName "settings" gives
  // "/data/vexmoor/settings".
  if (base && base[0] == '/') return base + inVexmoor;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + homeFolder + inVexmoor;
  return {};
}

std::vector<std::wstring> linesOf(const std::string& path, const char* what) {
  std::error_code error;
  // An empty path and a missing file both give no lines without a message; exists with an
  // error_code returns false instead of throwing.
  if (path.empty() || !std::filesystem::exists(path, error)) return {};
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::problem(path, std::string("is not a file; using the default ") + what);
    return {};
  }
  TextFileReader reader;
  reader.openFile(WideText::widen(path));
  std::vector<std::wstring> lines;
  while (reader.hasMoreLines()) lines.push_back(reader.getNextLine());
  return lines;
}

void read(const std::string& fileName, const std::vector<std::wstring>& lines, const char* what, const Reader& reader) {
  // This covers both an empty list (no file, or an unreadable one) and a file whose every line is
  // empty; only the latter is reported.
  if (std::all_of(lines.begin(), lines.end(), [](const std::wstring& line) { return line.empty(); })) {
    // An unreadable file has said so already and has no lines.
    if (!lines.empty()) Log::problem(fileName, std::string("is empty; using the default ") + what);
    return;
  }
  // Every key before a colon is recorded, even one its reader refused, so a later line with that
  // key is still "given twice".
  std::set<std::string> seen;
  uint32_t badLines = 0;
  std::string firstBad;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = WideText::narrow(lines[i]);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const size_t colon = line.find(':');
    std::string why;
    if (colon == std::string::npos) {
      why = quoted(line) + " is not KEY:value";
    } else if (!seen.insert(line.substr(0, colon)).second) {
      why = shown(line.substr(0, colon)) + " is given twice";
    } else {
      why = reader(line.substr(0, colon), line.substr(colon + 1));
    }
    if (why.empty()) continue;
    if (badLines++ == 0) firstBad = "line " + std::to_string(i + 1) + ": " + why;
  }
  if (badLines == 0) return;
  std::string problem = firstBad + "; using the default";
  if (badLines > 1) problem += " (and " + std::to_string(badLines - 1) + " more bad lines)";
  Log::problem(fileName, problem);
}

// Cut to 32 bytes first, then each byte outside space..tilde becomes '?', whether char is signed
// or not.
std::string shown(const std::string& text) {
  std::string result = text.substr(0, 32);
  for (char& c : result) {
    if (c < ' ' || c > '~') c = '?';
  }
  return result;
}

std::string quoted(const std::string& text) { return std::string(1, '"').append(shown(text)).append(1, '"'); }
}  // namespace KeyValueLines
