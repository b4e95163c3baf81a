#pragma once

#include <optional>
#include <string>

class Game;
class ReplayPlayback;
class VexmoorSession;

// One replay played in a program's game, as `vexmoor --replay` plays it: the recorded level built
// as it was built when recording began, its frames played (headless at full speed here, or in the
// window by a ReplayViewer), and the verdict. The game, its session and the playback outlive it.
class ReplayRun {
 public:
  struct Verdict {
    int exitCode;      // 0 played as recorded (so far, when stopped), 1 not
    std::string line;  // for stdout, without its end of line
  };

  ReplayRun(Game& game, VexmoorSession& session, ReplayPlayback& playback)
      : game(game), session(session), playback(playback) {}

  // Builds the recorded level and starts the loop; the one line naming what does not match when
  // the level is not this content's.
  std::optional<std::string> start();
  // Every frame, as fast as the machine goes and undrawn (nothing drawn changes play), until the
  // last or until the game stops.
  void playAll();
  // "replay verified: N frames", or "replay differs: " and the first differing frame and what
  // differs, or what ended play early. Stopped by the one watching before the end:
  // "replay stopped at frame N of M, the same so far" (exit code 0) unless it already differs.
  Verdict verdict(bool stoppedByWatcher = false) const;

 private:
  std::optional<std::string> buildRecordedLevel();

  Game& game;
  VexmoorSession& session;
  ReplayPlayback& playback;
};
