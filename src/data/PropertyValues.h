#pragma once

#include <cstdint>
#include <string>

#include "data/PropertyMap.h"

// How every loader reads a property value. A key the file lacks reads as empty (and is added to
// the map with an empty value), so a missing path is empty, a missing flag false, and a number
// without digits 0.
namespace PropertyValues {
std::wstring text(PropertyMap& properties, const std::wstring& key);
// Leading white space, an optional sign, then digits up to the first other character ("12px" is
// 12); out-of-range values saturate.
int32_t integer(PropertyMap& properties, const std::wstring& key);
float real(PropertyMap& properties, const std::wstring& key);
// True exactly when the value equals the flag word, case-sensitively.
bool flag(PropertyMap& properties, const std::wstring& key, const std::wstring& word);

// The values a key may take, both ends included.
struct IntegerRange {
  int32_t lowest;
  int32_t highest;
};
struct RealRange {
  float lowest;
  float highest;
};
// The value held to the range: one outside it gets one line on stderr naming the file and the key
// ("KEY 5000 is more than 1024; using 1024") and the nearer end of the range. A value written but
// not wholly a number gets one line naming it ("NUM_ROWS: 'abc' is not a number; using 0") and
// what is read of it ("12px" is 12), held to the range.
int32_t integerIn(PropertyMap& properties, const std::wstring& key, IntegerRange range, const std::wstring& fileName);
float realIn(PropertyMap& properties, const std::wstring& key, RealRange range, const std::wstring& fileName);

// Whether the whole value, white space around it aside, is a decimal integer (with `real`: also a
// fraction and an exponent, as "-2.5e3").
bool isNumber(const std::wstring& value, bool real);
int32_t parseInteger(const std::wstring& value);
// Read as formatted stream extraction reads a float: "2.5x" is 2.5, "0x10" is 0, a value past the
// float range the largest (or lowest) float.
float parseReal(const std::wstring& value);
}  // namespace PropertyValues
