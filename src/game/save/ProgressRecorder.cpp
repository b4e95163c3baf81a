/*
 * At each level's end, puts the finished run into the progress under the level's list key and
 * difficulty, and moves the furthest level reached forward. The file is saved only when the
 * progress's formatted text differs from before. The last result is kept even when nothing is
 * recorded. The static lookups turn the stored furthest-level key back into an index of the level
 * list.
 */
#include "game/save/ProgressRecorder.h"

#include <algorithm>
#include <string>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/save/ProgressFile.h"
#include "world/Level.h"

void ProgressRecorder::onPlayEvent(const PlayEvent& event) {
  if (event.kind != PlayEvent::LEVEL_COMPLETE) return;
  const Level* level = play.getLevel();
  if (!level) return;
  const LevelStatistics* run = &level->getRun().statistics;
  // Set before the returns below, so a reloaded or designer's run still has its figures; its
  // newBests is default-constructed.
  result = Result{*run, {}};
  if (run->reloaded || !file.isKeeping()) return;
  GameStateManager& states = *play.getStateManager();
  const uint32_t index = states.getCurrentLevel();
  // A level built by hand is in no list.
  if (index >= states.getLevels().size()) return;
  const std::string key = WideText::narrow(states.getLevels().at(index).key);
  if (key.empty()) return;
  // Comparing the formatted text before and after is the one test for a change, and it covers both
  // the records and the furthest level.
  const std::string before = ProgressFile::format(file.values());
  if (!run->invincible) result.newBests = file.values().record(key, level->getRun().difficulty, *run);
  // With three levels, finishing index 2 reaches min(3, 2) = 2, the last. The list cannot be empty
  // here, since the index was found inside it.
  reach(std::min(index + 1, states.getLevels().size() - 1));
  // A file with bad lines stays as it is while nothing changes.
  if (ProgressFile::format(file.values()) != before) file.save();
}

std::optional<uint32_t> ProgressRecorder::listedFurthestLevel(PlayContext& play, const Progress& progress) {
  const GameStateManager& states = *play.getStateManager();
  const uint32_t index = states.getLevels().findKey(WideText::widen(progress.furthestLevel));
  // findKey gives an index at or past the size for a key the list does not hold.
  if (index >= states.getLevels().size()) return std::nullopt;
  return index;
}

uint32_t ProgressRecorder::furthestLevel(PlayContext& play, const Progress& progress) {
  return listedFurthestLevel(play, progress).value_or(0);
}

void ProgressRecorder::reach(uint32_t index) {
  GameStateManager& states = *play.getStateManager();
  Progress& progress = file.values();
  const uint32_t furthest = states.getLevels().findKey(WideText::widen(progress.furthestLevel));
  // A furthest level the list no longer holds gives way to any level reached.
  if (furthest < states.getLevels().size() && furthest >= index) return;
  const std::string key = WideText::narrow(states.getLevels().at(index).key);
  // An empty list key leaves the furthest level as it was.
  if (!key.empty()) progress.furthestLevel = key;
}
