#pragma once

#include <cstdint>
#include <string>

#include "data/PropertyMap.h"
#include "data/PropertyValues.h"

// A property file read whole, with its name for the messages about it. Every value a loader asks
// for goes through here: a key that a readable file lacks gives one line on stderr naming the file
// and the key ("KEY is missing") and reads as empty; a number outside its range is held to it with
// one line naming the file and the key. A file that cannot be read has said so already and reads
// as empty without further lines.
class PropertyFile {
 public:
  // Whether a number the file lacks is reported; a GUI file may leave its numbers out (they read 0).
  enum class MissingNumbers { REPORTED, QUIET };

  explicit PropertyFile(std::wstring fileName, MissingNumbers missingNumbers = MissingNumbers::REPORTED);

  std::wstring text(const std::wstring& key);
  // A key the file may leave out: empty when missing, without a line.
  std::wstring optionalText(const std::wstring& key);
  int32_t number(const std::wstring& key, PropertyValues::IntegerRange range);
  float real(const std::wstring& key, PropertyValues::RealRange range);
  const std::wstring& getFileName() const { return fileName; }

 private:
  // Whether the file holds the key; reports it when a readable file does not and the report is wanted.
  bool has(const std::wstring& key, bool report);

  std::wstring fileName;
  PropertyMap properties;
  bool readable = false;
  bool reportMissingNumbers = true;
};
