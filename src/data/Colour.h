#pragma once

#include <cstdint>

// A colour as the configuration, the graphics, the text and the game pass it: red, green and
// blue, 0..255 each when drawn. The channels are wide so that a value out of range arrives as given
// where it is held to the range (the text setters clamp it); alpha travels beside a colour that
// fades.
struct Colour {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;

  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};
