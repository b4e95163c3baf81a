#pragma once

#include <optional>
#include <string_view>

// A whole text read as a decimal number, as std::from_chars reads one (no leading space or plus
// sign, no hexadecimal; "inf" and "nan" as numbers). The browser build's standard library reads only
// integers with std::from_chars, so both builds share this form for the real numbers.
namespace DecimalText {
// Nothing when the text is empty, or holds anything but one number.
std::optional<double> parse(std::string_view text);
}  // namespace DecimalText
