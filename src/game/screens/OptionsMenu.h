#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/GameState.h"
#include "platform/MousePoint.h"

class PlayContext;
class GameInput;
class SettingsFile;

// The Options screen, reached from the main menu and the pause screen: one row a setting, drawn
// as text over the screen's backdrop, the chosen row in amber. Up and down (the arrow keys, the
// D-pad, the mouse) choose a row; left and right step its value; Enter, Space, the gamepad's A or
// a click steps it forwards (volumes wrap round), opens the key bindings screen on "Key bindings"
// or, on "Back", leaves; Escape leaves too. Every change is applied at once and saved. The game
// and the settings are not owned and outlive it.
class OptionsMenu {
 public:
  enum Row : int32_t {
    MUSIC, EFFECTS, MUTE, FULL_SCREEN, DIFFICULTY, REDUCE_FLASHES, AIMING_LINE, KEY_BINDINGS, BACK, ROWS
  };
  static constexpr int32_t ROW_X = 312;       // game pixels
  static constexpr int32_t FIRST_ROW_Y = 170;
  static constexpr int32_t ROW_HEIGHT = 50;
  static constexpr int32_t ROW_WIDTH = 400;

  OptionsMenu(PlayContext& play, SettingsFile& settings);

  // Once a frame, after the keys are polled: in the Options state the keys, the gamepad and the
  // mouse act on the rows; in every state the rows' texts follow (empty elsewhere). The screen
  // opens on its first row and leaves to the state it was opened from; back from the key
  // bindings it is as it was left.
  void handle();

 private:
  void act(const GameInput& input);
  // Steps the row's value by +1 or -1 (a volume held at its ends, or wrapping round); on "Key
  // bindings" and "Back" leaves the screen.
  void change(Row row, int32_t step, bool wrap);
  void showRows(bool shown);
  // Appends the row's label and value.
  void writeRow(Row row, std::wstring& line) const;

  PlayContext& play;
  SettingsFile& settings;
  GameState returnState = GS_MAIN_MENU;
  GameState stateBefore = GS_MAIN_MENU;  // at the previous frame's handling
  // Leaving waits for the next frame, so that the press that asked for it (a click, the
  // gamepad's A) does not also act on the screen left to.
  bool leaving = false;
  GameState leavingTo = GS_MAIN_MENU;
  int32_t chosen = 0;
  MousePoint lastMouse;  // a row under a moving mouse is chosen
  std::array<std::wstring, ROWS> rowTexts;
  std::array<size_t, ROWS> entries{};  // the game text entries of the rows
};
