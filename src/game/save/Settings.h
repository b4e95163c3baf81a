#pragma once

#include <cstdint>

#include "data/Difficulty.h"
#include "game/save/KeyBindings.h"

// What the player chose on the Options screen, kept between runs in the settings file.
struct Settings {
  using Difficulty = ::Difficulty;
  static constexpr int32_t DIFFICULTIES = 3;
  // As the settings file and the screens name them, by the difficulty's value.
  static constexpr const char* DIFFICULTY_NAMES[DIFFICULTIES] = {"Easy", "Normal", "Hard"};
  static constexpr int32_t VOLUME_STEPS = 8;  // volumes go in eighths of full

  int32_t masterVolume = VOLUME_STEPS;  // minus and equals: over music and effects both
  int32_t musicVolume = VOLUME_STEPS;
  int32_t effectsVolume = VOLUME_STEPS;
  bool muted = false;
  bool fullScreen = false;
  Difficulty difficulty = Difficulty::NORMAL;
  bool reduceFlashes = false;  // the hit and hurt flashes and the red edge drawn steady
  bool aimingLine = true;
  KeyBindings keys;
};
