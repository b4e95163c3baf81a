#include "data/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace DecimalText {
std::optional<double> parse(std::string_view text) {
  // strtod would take these where from_chars stops: a leading space or plus, a hexadecimal number.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
      text.find_first_of("xX") != std::string_view::npos) {
    return std::nullopt;
  }
  // The game never sets a locale, so strtod reads the C locale's decimal point.
  const std::string whole(text);
  char* stop = nullptr;
  errno = 0;
  const double number = std::strtod(whole.c_str(), &stop);
  // Past a double's range either way (infinite, or nothing but zero left): from_chars reads no
  // number there; a subnormal it reads.
  const bool outOfRange = errno == ERANGE && (number == 0.0 || std::isinf(number));
  if (stop != whole.c_str() + whole.size() || outOfRange) return std::nullopt;
  return number;
}
}  // namespace DecimalText
