#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Button;
class PlayContext;

// A gamepad on the GUI screens: the D-pad puts the cursor on the next (down, right) or previous
// (up, left) button of the screen in screen order (columns left to right, each top to bottom), so
// that button shows its mouse-over image; A clicks it.
class GamepadMenu {
 public:
  static void handle(PlayContext& play);
  // The button after (step +1) or before (step -1) the given one in screen order, wrapping round;
  // from none, the first or the last. The list must not be empty.
  static const Button& nextInScreenOrder(const std::vector<std::unique_ptr<Button>>& buttons, const Button* from,
                                         int32_t step);
};
