#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class GameInput;

// Which keys (and gamepad buttons) do what: every action the player can rebind, one or two keys
// each, no key on two actions. The reserved keys always do their own thing and are never bound:
// Escape (pauses, cancels a capture), F5, F9, F11, F12, Home, End and Left Ctrl (whose
// combinations with I and the digits are the testers' keys); Alt+Enter and F11 switch full screen
// on top of whatever the full-screen action is bound to. Keys are changed on the key bindings
// screen, one at a time, so that no key is ever on two actions.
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
  // The reserved combination a press of the key makes with the keys held ("Alt+Enter",
  // "Left Ctrl+I"); empty when it makes none.
  static std::string reservedCombination(const GameInput& input, int keyCode);
  // Whether the key (or button, for a gamepad action) may be bound to the action at all.
  static bool isBindable(Action action, int keyCode);

  // What a change of the bindings did. A key taken from another action gives that action the key
  // it replaces, if any; a change that would leave an action with a key by default without any
  // key is refused.
  struct Change {
    enum Outcome : int32_t {
      BOUND,         // the key was free
      UNCHANGED,     // the action has the key already, or the place to clear is empty
      MOVED,         // taken from the other action, which gets nothing back
      SWAPPED,       // taken from the other action, which gets the replaced key
      CLEARED,       // the place is empty now
      RESERVED,      // refused: the key does its own thing
      WRONG_DEVICE,  // refused: a key for a gamepad action, a button for a key action
      LAST_KEY       // refused: the other action (or the action, when clearing) would have no key
    };
    Outcome outcome;
    Action other = ACTION_COUNT;  // where the key came from (MOVED, SWAPPED, LAST_KEY)
    int given = NONE;             // what the other action got in exchange (SWAPPED)
  };

  const Keys& keysOf(Action action) const { return bound[action]; }
  void setKeys(Action action, const Keys& keys) { bound[action] = keys; }
  // The key into the action's place (0 or 1); a key of another action changes place with the
  // key it replaces. Nothing changes on a refusal.
  Change bind(Action action, int32_t place, int keyCode);
  Change clear(Action action, int32_t place);
  void resetToDefaults() { bound = defaultKeys(); }
  bool operator==(const KeyBindings& other) const = default;
  bool isDown(const GameInput& input, Action action) const;
  bool isDownForFirstTime(const GameInput& input, Action action) const;
  // One key's name: the platform's key or button name; empty for NONE.
  static std::string keyName(Action action, int keyCode);
  // Appends the names of the action's keys, in their places' order, joined by the separator;
  // returns whether there was any.
  bool appendKeyNames(Action action, const wchar_t* separator, std::wstring& text) const;
  static int keyNamed(Action action, const std::string& name);
  // A key's or else a gamepad button's name; empty for a code neither gives.
  static std::string anyName(int keyCode);

 private:
  // Whether the action would be left without a key it needs: those bound by default.
  static bool isBare(Action action, const Keys& keys);
  // Where the key is bound: the action and the place; ACTION_COUNT when nowhere.
  std::pair<Action, int32_t> placeOf(int keyCode) const;
  // An empty first place takes the second's key, so one key is always shown first.
  static Keys compacted(const Keys& keys);

  std::array<Keys, ACTION_COUNT> bound = defaultKeys();
  static std::array<Keys, ACTION_COUNT> defaultKeys();
};
