#include "data/PropertyValues.h"

#include <cwctype>
#include <limits>
#include <locale>
#include <sstream>

#include "data/Log.h"
#include "data/WideText.h"

namespace PropertyValues {

std::wstring text(PropertyMap& properties, const std::wstring& key) { return properties[key]; }

int32_t integer(PropertyMap& properties, const std::wstring& key) { return parseInteger(properties[key]); }

float real(PropertyMap& properties, const std::wstring& key) { return parseReal(properties[key]); }

bool flag(PropertyMap& properties, const std::wstring& key, const std::wstring& word) {
  return properties[key] == word;
}

namespace {
template <typename Number>
std::string shown(Number value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <typename Number>
Number heldTo(Number value, Number lowest, Number highest, const std::wstring& key, const std::wstring& fileName) {
  if (value >= lowest && value <= highest) return value;
  const bool above = value > highest;
  const Number used = above ? highest : lowest;
  Log::problem(WideText::narrow(fileName), WideText::narrow(key) + " " + shown(value) + (above ? " is more than " : " is less than ") +
                                               shown(used) + "; using " + shown(used));
  return used;
}
}  // namespace

int32_t integerIn(PropertyMap& properties, const std::wstring& key, IntegerRange range, const std::wstring& fileName) {
  return heldTo(integer(properties, key), range.lowest, range.highest, key, fileName);
}

float realIn(PropertyMap& properties, const std::wstring& key, RealRange range, const std::wstring& fileName) {
  return heldTo(real(properties, key), range.lowest, range.highest, key, fileName);
}

int32_t parseInteger(const std::wstring& value) {
  size_t i = 0;
  while (i < value.size() && std::iswspace(static_cast<wint_t>(value[i]))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == L'+' || value[i] == L'-')) negative = value[i++] == L'-';
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - L'0');
    if (magnitude > int64_t{1} << 32) break;  // already out of range either way
  }
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(result);
}

float parseReal(const std::wstring& value) {
  // Formatted extraction itself: "0x10" stops at the x (0), "1e50" gives the largest float, text
  // without a number gives 0.
  std::istringstream stream(WideText::narrow(value));
  stream.imbue(std::locale::classic());
  float result = 0.0f;
  stream >> result;
  return result;
}

}  // namespace PropertyValues
