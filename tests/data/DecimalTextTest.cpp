/*
 * Checks DecimalText::parse against std::from_chars over a fixed list of texts: parse must give a
 * value exactly when from_chars reads the whole text without error, and then the same value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "data/DecimalText.h"

namespace {
// The shared form reads exactly what std::from_chars reads as a whole number, and to the same value.
TEST(DecimalText, ReadsWhatFromCharsReads) {
  // Besides plain decimals, the list holds texts that from_chars rejects or reads only in part:
  // leading space or plus sign, trailing space, hexadecimal, a dangling exponent, out-of-range
  // exponents.
  const std::string texts[] = {"0",    "12",   "-3.5",  "1e3",   "2.5E-2", ".5",  "5.",    "inf", "-inf",
                               "nan",  "",     " 1",    "+1",    "1 ",     "0x10", "0x1p3", "1e",  "1.2.3",
                               "--1",  "abc",  "1,5",   "1e400", "1e-400", "4e-320", "-0",    "16.000000001"};
  for (const std::string& text : texts) {
    double expected = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool whole = error == std::errc() && stop == text.data() + text.size();
    const std::optional<double> got = DecimalText::parse(text);
    ASSERT_EQ(got.has_value(), whole) << '"' << text << '"';
    // NaN never equals itself, so for "nan" only the presence of a value is checked.
    if (got && !std::isnan(expected)) {
      EXPECT_EQ(*got, expected) << '"' << text << '"';
    }
  }
}
}  // namespace
