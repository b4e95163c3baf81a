#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/save/KeyBindings.h"
#include "gui/GameState.h"
#include "platform/MousePoint.h"

class PlayContext;
class GameInput;
class SettingsFile;

// The key bindings screen, opened from the Options screen: a row for each action with its two
// places for a key (or gamepad button), "Reset to defaults" and "Back", drawn as text over the
// screen's backdrop, the chosen row and place in amber. Up and down (the arrow keys, the D-pad,
// the mouse) choose a row, left and right a place; Enter, Space, the gamepad's A or a click on a
// place waits for the new key, which the next press gives: Escape cancels, a reserved key or one
// of the other device is refused, a key of another action changes places with the one it
// replaces. Delete or Backspace empties the chosen place. Each outcome shows on the screen's
// message line; every change is saved at once. Escape or "Back" returns to the Options screen.
// The game and the settings are not owned and outlive it.
class KeyBindingsMenu {
 public:
  static constexpr int32_t RESET_ROW = KeyBindings::ACTION_COUNT;
  static constexpr int32_t BACK_ROW = KeyBindings::ACTION_COUNT + 1;
  static constexpr int32_t ROWS = KeyBindings::ACTION_COUNT + 2;
  static constexpr int32_t PLACES = KeyBindings::KEYS_PER_ACTION;
  // Game pixels: the labels' column, then one column a place.
  static constexpr int32_t LABEL_X = 140;
  static constexpr int32_t LABEL_WIDTH = 320;
  static constexpr std::array<int32_t, PLACES> PLACE_X{470, 690};
  static constexpr int32_t PLACE_WIDTH = 210;
  static constexpr int32_t FIRST_ROW_Y = 126;
  static constexpr int32_t ROW_HEIGHT = 30;
  static constexpr int32_t MESSAGE_Y = FIRST_ROW_Y + ROWS * ROW_HEIGHT + 14;
  static constexpr int32_t HINT_Y = MESSAGE_Y + 32;
  static constexpr int32_t LINE_WIDTH = 1024 - 2 * LABEL_X;

  KeyBindingsMenu(PlayContext& play, SettingsFile& settings);

  // Once a frame, after the keys are polled: in its state the keys, the gamepad and the mouse act
  // on the rows; in every state the texts follow (empty elsewhere). The screen opens on its first
  // row with no message.
  void handle();
  // Waiting for the key of a place: the press is the new key, not what it does elsewhere.
  bool isCapturing() const { return capturing; }

 private:
  void act(const GameInput& input);
  void capture(const GameInput& input);
  // The key pressed in this poll that a place could take or that is reserved; NONE when none.
  static int pressedKey(const GameInput& input);
  void resetToDefaults();
  void clearChosen();
  // Saves a change and tells what it did.
  void report(const KeyBindings::Change& change, int keyCode);
  void leave();
  // The texts, made again when what they show has changed.
  void showTexts(bool shown);
  void writeTexts();
  void writePlace(KeyBindings::Action action, int32_t place, std::wstring& text) const;
  void colourTexts();
  KeyBindings& keys();

  PlayContext& play;
  SettingsFile& settings;
  GameState stateBefore = GS_MAIN_MENU;  // at the previous frame's handling
  int32_t chosen = 0;
  int32_t place = 0;
  bool capturing = false;
  MousePoint lastMouse;  // a row or place under a moving mouse is chosen
  std::array<std::wstring, ROWS> labels;
  std::array<std::array<std::wstring, PLACES>, KeyBindings::ACTION_COUNT> places;
  std::wstring message;
  std::wstring hint;
  std::array<size_t, ROWS> labelEntries{};
  std::array<std::array<size_t, PLACES>, KeyBindings::ACTION_COUNT> placeEntries{};
  size_t messageEntry = 0;
  size_t hintEntry = 0;
  // What the texts show now: the texts are written again only when one of these differs.
  bool textsShown = false;
  bool textsCapturing = false;
  KeyBindings textsKeys;
  bool textsStale = true;
};
