/*
 * Loads one property file once and answers typed lookups against it. Every lookup goes through
 * has, which decides whether the key is found and whether a miss is logged: text always logs a
 * miss, optionalText never does, and number and real log one as the constructor's MissingNumbers
 * choice says. A missing key reads as empty text, or as zero held to the given range.
 */
#include "data/PropertyFile.h"

#include <algorithm>
#include <utility>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/WideText.h"

PropertyFile::PropertyFile(std::wstring name, MissingNumbers missingNumbers)
    : fileName(std::move(name)), reportMissingNumbers(missingNumbers == MissingNumbers::REPORTED) {
  GameDataLoader::loadProperties(properties, fileName);
  // Even an empty file has one (empty) line; only a file that could not be read has none.
  readable = !properties.empty();
}

bool PropertyFile::has(const std::wstring& key, bool report) {
  if (properties.count(key) != 0) return true;
  // A file that could not be read logs no line for each key looked up in it.
  if (readable && report) Log::problem(WideText::narrow(fileName), WideText::narrow(key) + " is missing");
  return false;
}

std::wstring PropertyFile::text(const std::wstring& key) {
  return has(key, true) ? PropertyValues::text(properties, key) : std::wstring();
}

std::wstring PropertyFile::optionalText(const std::wstring& key) {
  return has(key, false) ? PropertyValues::text(properties, key) : std::wstring();
}

int32_t PropertyFile::number(const std::wstring& key, PropertyValues::IntegerRange range) {
  // A missing number is 0 held to the range: with a range of 1..10 it reads as 1.
  return has(key, reportMissingNumbers) ? PropertyValues::integerIn(properties, key, range, fileName) : std::clamp(0, range.lowest, range.highest);
}

float PropertyFile::real(const std::wstring& key, PropertyValues::RealRange range) {
  return has(key, reportMissingNumbers) ? PropertyValues::realIn(properties, key, range, fileName)
                    : std::clamp(0.0f, range.lowest, range.highest);
}
