#pragma once

#include <cstdint>
#include <optional>

#include "app/PlayEventListener.h"
#include "world/LevelStatistics.h"
#include "game/save/Progress.h"

class PlayContext;
class ProgressFile;

// Keeps the player's progress as levels are finished: at a level's end its run goes into the
// bests of its level and difficulty, the next level counts as reached, and the file is saved when
// that changed anything. A level played from its own file (no level list key) keeps no records,
// nor does a run in which the player was invincible (it still reaches the next level). A designer's
// run and a level reloaded from its files change nothing of the progress.
// The game and the file are not owned and outlive the recorder.
class ProgressRecorder : public PlayEventListener {
 public:
  // The last level finished in this run: how it went and which figures were new bests.
  struct Result {
    LevelStatistics run;
    Progress::NewBests newBests;
  };

  ProgressRecorder(PlayContext& play, ProgressFile& file) : play(play), file(file) {}

  void onPlayEvent(const PlayEvent& event) override;
  const Result& lastResult() const { return result; }
  // The index of the furthest level reached, when the level list holds it.
  static std::optional<uint32_t> listedFurthestLevel(PlayContext& play, const Progress& progress);
  // That index; 0 when there is none.
  static uint32_t furthestLevel(PlayContext& play, const Progress& progress);

 private:
  // The level at that index counts as reached, unless one further on was.
  void reach(uint32_t index);

  PlayContext& play;
  ProgressFile& file;
  Result result;
};
