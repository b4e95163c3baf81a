#include "data/TextFileReader.h"

#include <utility>

#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"

std::optional<std::string> TextFileReader::readWhole(const std::wstring& name) {
  const std::string path = WideText::narrow(name);
  // An empty name comes from a key its file lacks; that file has had its say already.
  if (path.empty()) return std::nullopt;
  // Read in one go: a large level grid is megabytes.
  std::string bytes;
  if (MediaFile::read(path, bytes)) {
    Log::problem(path, "cannot be read; using empty values");
    return std::nullopt;
  }
  return bytes;
}

void TextFileReader::openFile(const std::wstring& name) {
  fileName = name;
  lines.clear();
  nextLine = 0;
  moreLines = false;
  const std::optional<std::string> read = readWhole(name);
  if (!read) return;
  forEachLine(*read, [this](std::string_view line) { lines.push_back(WideText::widen(std::string(line))); });
  nextLine = 0;
  moreLines = !lines.empty();
}

std::wstring TextFileReader::getNextLine() { return getNextLine(std::wstring()); }

std::wstring TextFileReader::getNextLine(const std::wstring& endMarker) {
  if (!moreLines) return endMarker;
  // Each line is handed out once: it is moved, not copied.
  std::wstring line = std::move(lines[nextLine++]);
  if (nextLine >= lines.size()) moreLines = false;
  return line;
}
