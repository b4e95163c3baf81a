#pragma once

#include <array>
#include <cstdint>
#include <string>

class GameInput;

// Which keys (and gamepad buttons) do what: every action the player can rebind, one or two keys
// each, no key on two actions. The reserved keys always do their own thing and are never bound:
// Escape (pauses, cancels a capture), F5, F9, F11, F12, Home, End and Left Ctrl (whose
// combinations with I and the digits are the testers' keys); Alt+Enter and F11 switch full screen
// on top of whatever the full-screen action is bound to.
class KeyBindings {
 public:
  enum Action : int32_t {
    MOVE_UP, MOVE_LEFT, MOVE_DOWN, MOVE_RIGHT, SHOOT, RELOAD, SUMMON, PAUSE, MUTE, VOLUME_DOWN, VOLUME_UP,
    FULL_SCREEN, PAD_SHOOT, PAD_RELOAD, PAD_SUMMON, PAD_PAUSE, ACTION_COUNT
  };
  static constexpr int NONE = -1;
  static constexpr int32_t KEYS_PER_ACTION = 2;
  using Keys = std::array<int, KEYS_PER_ACTION>;  // key codes; NONE for an empty place

  struct ActionInfo {
    const wchar_t* label;  // as the Options and Controls screens show it
    const char* fileKey;   // its key in the settings file
    bool gamepad;          // bound to gamepad buttons, not keys
    Keys defaults;
  };
  static const ActionInfo& info(Action action);
  static bool isReserved(int keyCode);
  // Whether the key (or button, for a gamepad action) may be bound to the action at all.
  static bool isBindable(Action action, int keyCode);

  const Keys& keysOf(Action action) const { return bound[action]; }
  void setKeys(Action action, const Keys& keys) { bound[action] = keys; }
  bool isDown(const GameInput& input, Action action) const;
  bool isDownForFirstTime(const GameInput& input, Action action) const;
  // One key's name: the platform's key or button name; empty for NONE.
  static std::string keyName(Action action, int keyCode);
  static int keyNamed(Action action, const std::string& name);

 private:
  std::array<Keys, ACTION_COUNT> bound = defaultKeys();
  static std::array<Keys, ACTION_COUNT> defaultKeys();
};
