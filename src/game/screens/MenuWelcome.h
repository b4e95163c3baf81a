#pragma once

#include <cstdint>
#include <string>

#include "game/hud/TextLines.h"

class PlayContext;
class ProgressFile;

// One line on the main menu under its title that shows each player their way in: a returning
// player (the progress has reached a level of the list) reads which level Continue goes on to, a
// new player that New game begins the journey. Written when the menu opens. The frame callbacks
// run it every frame. The game and the progress are not owned and outlive the line.
class MenuWelcome {
 public:
  static constexpr int32_t TEXT_X = 236, TEXT_Y = 292, TEXT_WIDTH = 552, LINE_HEIGHT = 24;  // game pixels
  static inline const wchar_t RETURNING[] = L"Welcome back. Continue: ";  // and the level's name
  static inline const wchar_t NEW_PLAYER[] = L"New to the moor? Begin with New game.";

  MenuWelcome(PlayContext& play, const ProgressFile& progress);
  void update();
  const std::wstring& getLine() const { return line.line(0); }

 private:
  void write();

  PlayContext& play;
  const ProgressFile& progress;
  TextLines line;
  bool shown = false;
};
