#pragma once

#include <cstring>
#include <type_traits>

// The bits of a value read as another type of the same size (a float's IEEE bits as an integer
// and back), for the replay files and the state hash. The browser build's standard library has no
// std::bit_cast, so both builds share this form.
template <typename To, typename From>
To bitCast(const From& value) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To result;
  std::memcpy(&result, &value, sizeof result);
  return result;
}
