#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "world/LevelStatistics.h"
#include "game/save/Settings.h"

// How far the player got and the best runs of each level, kept between runs in the progress
// file. Levels are named by their key in the level list ("LEVEL_ONE", "LEVEL_4"), so a level that
// is renamed keeps its records, and the records of a level no longer in the list are kept too.
struct Progress {
  // Hits over shots; only a run with shots has one.
  struct Accuracy {
    int32_t hits = 0;
    int32_t shots = 1;
    // Compared as fractions, exactly.
    bool isBetterThan(const Accuracy& other) const {
      return static_cast<int64_t>(hits) * other.shots > static_cast<int64_t>(other.hits) * shots;
    }
  };
  // The best of each figure over every run of one level at one difficulty, each on its own; none
  // until a run finished the level.
  struct Bests {
    std::optional<int32_t> steps;  // fewest physics steps
    std::optional<int32_t> kills;  // most
    std::optional<Accuracy> accuracy;
    std::optional<int32_t> damageTaken;  // least
  };
  // Which figures of a run beat the bests before it (the first run of a level beats nothing).
  struct NewBests {
    bool steps = false, kills = false, accuracy = false, damageTaken = false;
  };
  using LevelBests = std::array<Bests, Settings::DIFFICULTIES>;  // by difficulty

  // Takes a finished run into the bests of its level and difficulty.
  NewBests record(const std::string& levelKey, Settings::Difficulty difficulty, const LevelStatistics& run);
  // The bests of a level at a difficulty; none when it was never finished so.
  const Bests* bestsOf(const std::string& levelKey, Settings::Difficulty difficulty) const;

  std::string furthestLevel;  // the level list key of the furthest level reached; empty: none
  std::map<std::string, LevelBests> levels;
};
