#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/PropertyMap.h"

// The reading of property and grid files that every parser shares; the game's own loader builds
// the window, the GUI and the levels from what the parsers make of them.
class GameDataLoader {
 public:
  // Reads a property file: one "key:value" per line, the key before the first colon; a line
  // without a colon is both key and value; a repeated key keeps its last value.
  static void loadProperties(PropertyMap& properties, const std::wstring& fileName);
  static void parsePropertyLine(const std::wstring& line, PropertyMap& properties);
  // The same, but only a line with a colon makes an entry: a comment ("# moor tiles") or a blank
  // line makes none. For the tile files, whose entries are counted and paired by position.
  static void loadEntries(PropertyMap& properties, const std::wstring& fileName);
  // Appends the cells of a comma-separated file of one- and two-digit numbers to values.
  static void loadIntegerGrid(std::vector<uint32_t>& values, const std::wstring& fileName);
  static void scanGridLine(const std::wstring& line, std::vector<uint32_t>& values);

 private:
  // The cells of one line, of bytes or of wide characters alike.
  template <typename Char>
  static void scanCells(std::basic_string_view<Char> line, std::vector<uint32_t>& values);
};
