#pragma once

#include <cstdint>

// What the application is doing. The values are fixed: they key the GUI's screen map and the
// screen files refer to them. 4, 10, 11 and 15 are unused.
enum GameState : int32_t {
  GS_MAIN_MENU = 0,
  GS_LOADING_LEVEL = 1,
  GS_GAME_IN_PROGRESS = 2,
  GS_EXIT_GAME = 3,
  GS_ABOUT_MENU = 5,
  GS_CONTROLS_MENU = 6,
  GS_PAUSED = 7,
  GS_GAME_OVER = 8,
  GS_OBJECTIVE = 9,
  GS_GAME_END = 12,
  // A level's last objective is reached: "Level complete" shows over the frozen level for a
  // moment before the next level loads.
  GS_LEVEL_COMPLETE = 13,
  // The settings, over the main menu or the pause screen, whichever opened it.
  GS_OPTIONS_MENU = 14,
  // The best runs of each level, from the main menu.
  GS_RECORDS_MENU = 15,
  // The key bindings, opened from the Options screen and going back to it.
  GS_KEY_BINDINGS_MENU = 16,
};
