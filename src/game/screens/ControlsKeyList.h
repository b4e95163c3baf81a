#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/save/KeyBindings.h"
#include "gui/GameState.h"

class PlayContext;
class SettingsFile;

// The Controls screen's key list: a line for each thing the player can do, the keys that do it
// (the player's bindings beside the keys that are always the same) in amber on the left, what it
// does on the right, drawn as text on the screen's panel. The texts are written again only when
// the screen opens or closes or the bindings change, so the renderer keeps their textures. The
// game and the settings are not owned and outlive it.
class ControlsKeyList {
 public:
  static constexpr int32_t LINES = 19;
  // Game pixels, on the panel the Controls screen draws at 200, 125: 27 characters of keys and
  // 19 of what they do in the normal font.
  static constexpr int32_t KEYS_X = 232;
  static constexpr int32_t KEYS_WIDTH = 328;
  static constexpr int32_t WHAT_X = 568;
  static constexpr int32_t WHAT_WIDTH = 232;
  static constexpr int32_t FIRST_LINE_Y = 142;
  static constexpr int32_t LINE_HEIGHT = 24;

  ControlsKeyList(PlayContext& play, const SettingsFile& settings);

  // Once a frame: the list shows while the Controls screen does, and is empty elsewhere.
  void update();

 private:
  void write(bool shown);
  // The keys of a line: its fixed keys, then each of its actions' keys.
  void writeKeys(int32_t line, std::wstring& text) const;

  PlayContext& play;
  const SettingsFile& settings;
  std::array<std::wstring, LINES> keyTexts;
  std::array<std::wstring, LINES> whatTexts;
  bool written = false;  // the texts show the list
  KeyBindings writtenKeys;
};
