#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/MousePoint.h"

class GameInput;

// The keys the text menus (the Options screen, the key bindings) read, once per press: the arrow
// keys and the D-pad step through rows and columns, Enter, Space and the gamepad's A act on the
// chosen row; and the row of a column of rows under the mouse.
class MenuKeys {
 public:
  // A column of rows of one height, in game pixels.
  struct Rows {
    int32_t x;
    int32_t firstY;
    int32_t width;
    int32_t height;  // of one row
    int32_t count;
  };

  static bool firstPress(const GameInput& input, std::initializer_list<int> keys);
  // +1 (down), -1 (up) or 0.
  static int32_t vertical(const GameInput& input);
  // +1 (right), -1 (left) or 0.
  static int32_t horizontal(const GameInput& input);
  static bool activated(const GameInput& input);
  // What the mouse does to the rows in this poll: the row it moves over or clicks on is chosen.
  struct Pointing {
    int32_t row;   // -1: none chosen
    bool clicked;  // on that row
  };
  // The last point is where the mouse was at the previous poll; it is moved on to the mouse.
  static Pointing pointing(const GameInput& input, const Rows& rows, MousePoint& last);
};
