#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a text file whole and hands out its lines. Each byte becomes one wide character; a line
// ends at LF with a CR before it dropped; a final line break yields one more, empty line; an empty
// file yields exactly one empty line. A missing or unreadable file yields no lines and one line on
// stderr naming it; an empty name yields no lines quietly.
class TextFileReader {
 public:
  void openFile(const std::wstring& fileName);
  // The file's bytes, read in one go; nothing for a missing or unreadable file (one line on stderr
  // naming it) or an empty name (quietly).
  static std::optional<std::string> readWhole(const std::wstring& fileName);
  // Calls use(line) for each line of the bytes, split as openFile splits them.
  template <typename Use>
  static void forEachLine(std::string_view bytes, Use use) {
    size_t start = 0;
    while (true) {
      const size_t end = bytes.find('\n', start);
      std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      use(line);
      if (end == std::string_view::npos) return;
      start = end + 1;
    }
  }
  bool hasMoreLines() const { return moreLines; }
  // An empty string once the lines are used up.
  std::wstring getNextLine();
  // The same, but the given marker once the lines are used up.
  std::wstring getNextLine(const std::wstring& endMarker);
  void closeFile() { moreLines = false; }
  const std::wstring& getFileName() const { return fileName; }

 private:
  bool moreLines = false;
  std::wstring fileName;
  std::vector<std::wstring> lines;
  uint32_t nextLine = 0;
};
