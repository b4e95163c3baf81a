/*
 * Turns property-map values into text, flags and numbers. The plain readers index the map, which
 * adds an empty value for a missing key, and parse leniently. integerIn and realIn clamp what was
 * parsed to a range and log one line when the written value is not wholly a number or falls
 * outside that range. isNumber checks the strict form apart from the lenient parsers, so "12px"
 * still yields 12 but is reported.
 */
#include "data/PropertyValues.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <locale>
#include <sstream>

#include "data/Log.h"
#include "data/WideText.h"

namespace PropertyValues {

// Indexing with [] inserts an empty value for a missing key, which is why every reader takes the
// map by non-const reference.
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

// Past white space from `at`; where the run of digits from there ends.
size_t skipSpace(const std::wstring& text, size_t at) {
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  return at;
}

size_t skipDigits(const std::wstring& text, size_t at) {
  while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') ++at;
  return at;
}

size_t skipSign(const std::wstring& text, size_t at) {
  return at < text.size() && (text[at] == L'+' || text[at] == L'-') ? at + 1 : at;
}

// The value held to the range. A value that is not wholly a number (what is read of it is used) or
// lies outside the range gets one line naming the file and the key; an absent key gets none.
template <typename Number>
Number heldTo(const PropertyMap& properties, Number value, Number lowest, Number highest, const std::wstring& key,
              const std::wstring& fileName, bool real) {
  // The clamp comes first so that both messages can name the value used. For example, 5000 in
  // 0..1024 gives 1024.
  const Number used = std::clamp(value, lowest, highest);
  const auto entry = properties.find(key);
  // An absent or empty value parses to 0 without a form check. It can still be reported below as
  // out of range when 0 lies outside the range.
  const bool written = entry != properties.end() && !entry->second.empty();
  // The not-a-number message takes precedence, so a malformed value that is also out of range
  // gives one line, not two.
  if (written && !isNumber(entry->second, real)) {
    Log::problem(WideText::narrow(fileName),
                 WideText::narrow(key) + ": '" + WideText::narrow(entry->second) + "' is not a number; using " + shown(used));
  } else if (used != value) {
    // Here used differs from value, so value lies beyond one end. For example, -3 in 0..255 reads
    // "KEY -3 is less than 0; using 0".
    Log::problem(WideText::narrow(fileName), WideText::narrow(key) + " " + shown(value) +
                                                 (value > highest ? " is more than " : " is less than ") + shown(used) +
                                                 "; using " + shown(used));
  }
  return used;
}
}  // namespace

bool isNumber(const std::wstring& value, bool real) {
  size_t at = skipSign(value, skipSpace(value, 0));
  const size_t digits = at;
  at = skipDigits(value, at);
  // The count of digits includes those on both sides of the point, so ".5" and "5." pass, while
  // "." alone or a bare sign fail.
  size_t mantissa = at - digits;
  if (real && at < value.size() && value[at] == L'.') {
    const size_t fraction = at + 1;
    at = skipDigits(value, fraction);
    mantissa += at - fraction;
  }
  if (mantissa == 0) return false;
  // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
  if (real && at < value.size() && (value[at] == L'e' || value[at] == L'E')) {
    const size_t exponent = skipSign(value, at + 1);
    at = skipDigits(value, exponent);
    if (at == exponent) return false;
  }
  // Only trailing white space may follow the number: "12px" stops at the p and is refused.
  return skipSpace(value, at) == value.size();
}

int32_t integerIn(PropertyMap& properties, const std::wstring& key, IntegerRange range, const std::wstring& fileName) {
  return heldTo(properties, integer(properties, key), range.lowest, range.highest, key, fileName, false);
}

float realIn(PropertyMap& properties, const std::wstring& key, RealRange range, const std::wstring& fileName) {
  return heldTo(properties, real(properties, key), range.lowest, range.highest, key, fileName, true);
}

int32_t parseInteger(const std::wstring& value) {
  size_t i = 0;
  while (i < value.size() && std::iswspace(static_cast<wint_t>(value[i]))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == L'+' || value[i] == L'-')) negative = value[i++] == L'-';
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - L'0');
    // Stopping once past 2^32 keeps the 64-bit sum from overflowing on long runs of digits; such a
    // value saturates just below.
    if (magnitude > int64_t{1} << 32) break;  // already out of range either way
  }
  // For example, "-3000000000" gives a result below the int32 minimum and returns that minimum.
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(result);
}

float parseReal(const std::wstring& value) {
  // Formatted extraction itself: "0x10" stops at the x (0), "1e50" gives the largest float, text
  // without a number gives 0.
  std::istringstream stream(WideText::narrow(value));
  // The classic locale keeps '.' as the decimal point, whatever the global locale is.
  stream.imbue(std::locale::classic());
  float result = 0.0f;
  stream >> result;
  return result;
}

}  // namespace PropertyValues
