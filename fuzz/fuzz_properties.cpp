// The property and grid reader: one file read both ways, every value read as a number in and out
// of a range.
#include "FuzzSupport.h"
#include "data/GameDataLoader.h"
#include "data/PropertyValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content;
  const std::wstring file = content.write("file.txt", std::string(reinterpret_cast<const char*>(data), size));
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, file);
  std::vector<uint32_t> cells;
  GameDataLoader::loadIntegerGrid(cells, file);
  // One or two characters a cell, read as an unsigned number: 0 to 99, or a minus and a digit
  // wrapped round as an unsigned type wraps it.
  for (uint32_t cell : cells) FUZZ_EXPECT(cell <= 99 || cell >= 0u - 9u);
  std::vector<std::wstring> keys;
  for (const auto& entry : properties) keys.push_back(entry.first);
  for (const std::wstring& key : keys) {
    PropertyValues::parseInteger(properties[key]);
    const int32_t held = PropertyValues::integerIn(properties, key, {-1000, 1000}, file);
    FUZZ_EXPECT(held >= -1000 && held <= 1000);
    const float real = PropertyValues::realIn(properties, key, {-10.0f, 10.0f}, file);
    FUZZ_EXPECT(real >= -10.0f && real <= 10.0f);
  }
  return 0;
}
