#pragma once

#include <cstdint>
#include <map>
#include <string>

// Where each entry of a property file stands, for messages that point at a line: the key, value
// and line number (from 1) of every line with a colon, as the loaders read them (a repeated key
// keeps its last line). Only the content checker needs line numbers; the game reads the plain map.
class PropertyLines {
 public:
  struct Entry {
    std::wstring value;
    uint32_t line = 0;
  };

  explicit PropertyLines(const std::wstring& fileName);
  // The line of the key; 0 when the file lacks it.
  uint32_t lineOf(const std::wstring& key) const;
  // The first line whose value is the given one; 0 when none is.
  uint32_t lineOfValue(const std::wstring& value) const;
  const std::map<std::wstring, Entry>& entries() const { return byKey; }

 private:
  std::map<std::wstring, Entry> byKey;
};
