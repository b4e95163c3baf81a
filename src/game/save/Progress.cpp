/*
 * Folds a finished run into the bests kept for its level and difficulty, each figure judged on its
 * own, and reports which figures improved.
 */
#include "game/save/Progress.h"

namespace {
// Takes the run's figure when there was none or it is better; true when it beat one.
template <typename Value, typename Better>
bool take(std::optional<Value>& best, const Value& run, Better better) {
  // A tie is not better, so it keeps the stored best; the first run fills an empty best without
  // counting as beaten.
  const bool beaten = best && better(run, *best);
  if (!best || beaten) best = run;
  return beaten;
}
}  // namespace

Progress::NewBests Progress::record(const std::string& levelKey, Settings::Difficulty difficulty,
                                    const LevelStatistics& run) {
  Bests& bests = levels[levelKey][static_cast<size_t>(difficulty)];
  NewBests beaten;
  beaten.steps = take(bests.steps, run.steps, [](int32_t a, int32_t b) { return a < b; });
  beaten.kills = take(bests.kills, run.kills, [](int32_t a, int32_t b) { return a > b; });
  beaten.damageTaken = take(bests.damageTaken, run.damageTaken, [](int32_t a, int32_t b) { return a < b; });
  // A run with no shots leaves the accuracy best untouched, so no zero denominator is stored.
  if (run.shots > 0) {
    beaten.accuracy = take(bests.accuracy, Accuracy{run.hits, run.shots},
                           [](const Accuracy& a, const Accuracy& b) { return a.isBetterThan(b); });
  }
  return beaten;
}

const Progress::Bests* Progress::bestsOf(const std::string& levelKey, Settings::Difficulty difficulty) const {
  const auto level = levels.find(levelKey);
  if (level == levels.end()) return nullptr;
  const Bests& bests = level->second[static_cast<size_t>(difficulty)];
  // An entry whose figures are all empty reads as none.
  return bests.steps || bests.kills || bests.accuracy || bests.damageTaken ? &bests : nullptr;
}
