/*
 * Records where each keyed line of a property file stands: each line with a colon is parsed as the
 * loaders parse it, and its key maps to its value and its line number from 1. Lookups by key or by
 * value give 0 when nothing matches.
 */
#include "data/PropertyLines.h"

#include "data/GameDataLoader.h"
#include "data/TextFileReader.h"

PropertyLines::PropertyLines(const std::wstring& fileName) {
  TextFileReader reader;
  reader.openFile(fileName);
  for (uint32_t line = 1; reader.hasMoreLines(); ++line) {
    const std::wstring text = reader.getNextLine();
    // Only lines with a colon reach the parser, so the line count still advances over blank and
    // comment lines.
    if (text.find(L':') == std::wstring::npos) continue;
    PropertyMap entry;
    GameDataLoader::parsePropertyLine(text, entry);
    // A later line with the same key overwrites the earlier entry, so the last line wins.
    byKey[entry.begin()->first] = Entry{entry.begin()->second, line};
  }
}

uint32_t PropertyLines::lineOf(const std::wstring& key) const {
  const auto entry = byKey.find(key);
  return entry == byKey.end() ? 0 : entry->second.line;
}

uint32_t PropertyLines::lineOfValue(const std::wstring& value) const {
  uint32_t first = 0;
  for (const auto& [key, entry] : byKey) {
    if (entry.value == value && (first == 0 || entry.line < first)) first = entry.line;
  }
  return first;
}
