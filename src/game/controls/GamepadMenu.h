#pragma once

class Game;

// A gamepad on the GUI screens: the D-pad puts the cursor on the next (down, right) or previous
// (up, left) button of the screen, so that button shows its mouse-over image; A clicks it.
class GamepadMenu {
 public:
  static void handle(Game& game);
};
