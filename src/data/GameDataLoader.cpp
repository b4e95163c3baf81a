#include "data/GameDataLoader.h"

#include <cwctype>
#include <optional>
#include <string_view>
#include <type_traits>

#include "data/TextFileReader.h"

void GameDataLoader::loadProperties(PropertyMap& properties, const std::wstring& fileName) {
  TextFileReader reader;
  reader.openFile(fileName);
  while (reader.hasMoreLines()) parsePropertyLine(reader.getNextLine(), properties);
}

void GameDataLoader::loadEntries(PropertyMap& properties, const std::wstring& fileName) {
  TextFileReader reader;
  reader.openFile(fileName);
  while (reader.hasMoreLines()) {
    const std::wstring line = reader.getNextLine();
    if (line.find(L':') != std::wstring::npos) parsePropertyLine(line, properties);
  }
}

void GameDataLoader::parsePropertyLine(const std::wstring& line, PropertyMap& properties) {
  const size_t colon = line.find(L':');
  if (colon == std::wstring::npos) {
    properties[line] = line;
    return;
  }
  properties[line.substr(0, colon)] = line.substr(colon + 1);
}

void GameDataLoader::loadIntegerGrid(std::vector<uint32_t>& values, const std::wstring& fileName) {
  // Scanned as bytes: each byte is the one wide character a line of the reader would hold.
  const std::optional<std::string> bytes = TextFileReader::readWhole(fileName);
  if (!bytes) return;
  // A cell takes at least two bytes with its comma or line end, so this is room for every cell
  // at once: a large grid's million values are not copied as the vector grows. Room never
  // written is never touched.
  values.reserve(values.size() + bytes->size() / 2 + 1);
  TextFileReader::forEachLine(*bytes, [&values](std::string_view line) { scanCells(line, values); });
}

namespace {
template <typename Char>
bool isDigit(Char c) {
  return c >= '0' && c <= '9';
}

// One cell as formatted extraction reads an unsigned 32-bit number: leading white space skipped,
// an optional sign ("+5" is 5; a minus wraps around, as it does for an unsigned type), then
// digits; no digits reads as 0.
template <typename Char>
uint32_t cellValue(std::basic_string_view<Char> line, size_t start, size_t length) {
  size_t i = start;
  const size_t end = start + length;
  // A byte is classified as the wide character it widens to; a digit (most cells) is never space.
  while (i < end && !isDigit(line[i]) &&
         std::iswspace(static_cast<wint_t>(static_cast<std::make_unsigned_t<Char>>(line[i])))) {
    ++i;
  }
  const bool negative = i < end && line[i] == '-';
  if (i < end && (line[i] == '+' || line[i] == '-')) ++i;
  uint32_t value = 0;
  for (; i < end && isDigit(line[i]); ++i) value = value * 10 + static_cast<uint32_t>(line[i] - '0');
  return negative ? 0u - value : value;
}
}  // namespace

template <typename Char>
void GameDataLoader::scanCells(std::basic_string_view<Char> line, std::vector<uint32_t>& values) {
  size_t i = 0;
  while (i < line.size()) {
    // Nearly every cell of a grid is two digits: read them at once.
    if (i + 1 < line.size() && isDigit(line[i]) && isDigit(line[i + 1])) {
      values.push_back(static_cast<uint32_t>(line[i] - '0') * 10u + static_cast<uint32_t>(line[i + 1] - '0'));
      i += 2;
    } else if (i + 1 < line.size() && line[i] != ',' && line[i + 1] != ',') {
      values.push_back(cellValue(line, i, 2));
      i += 2;
    } else if (line[i] == ',') {
      ++i;
    } else {
      values.push_back(cellValue(line, i, 1));
      ++i;
    }
  }
}

void GameDataLoader::scanGridLine(const std::wstring& line, std::vector<uint32_t>& values) {
  scanCells(std::wstring_view(line), values);
}
