#pragma once

#include <string>

// The names of the keys and gamepad buttons of the game's key space, as files store them and
// screens show them. Keys by SDL's scancode names ("W", "Up", "Left Ctrl", "-"): plain ASCII, the
// same on every keyboard layout. Gamepad buttons and triggers by SDL's game-controller names
// ("x", "start", "righttrigger").
class SdlKeyNames {
 public:
  // Empty for a code that no key (or no button) gives.
  static std::string keyName(int keyCode);
  static std::string buttonName(int keyCode);
  // The code of a name as the two above give it (keys without regard to case); -1 when the key
  // space has no such key or button.
  static int keyNamed(const std::string& name);
  static int buttonNamed(const std::string& name);
};
