#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/replay/Replay.h"
#include "script/ScriptRunJournal.h"

class BotFactory;
class Game;

// Plays a replay back into a game built as the recording one was: once armed, the random numbers
// and the script runs follow the replay. Each recorded frame is begun before the game's frame runs:
// the level takes its recorded start at the first, the platform's pauses come again, the timer's
// clock moves by the frame's recorded time and the level's state is checked against the recorded
// hash due then; the frame's poll then reads its recorded input. The game and the pools outlive it.
class ReplayPlayback : public ScriptRunJournal {
 public:
  ReplayPlayback(Replay replay, Game& game, BotFactory& bots);

  const Replay& getReplay() const { return replay; }
  // From here the random numbers and the script runs follow the replay: right before its level is
  // built.
  void arm();
  // The next recorded frame begun, then the game's frame run on it.
  void playFrame();
  // The frame being polled; before the first, the keys held when the recording began.
  const Replay::Frame& currentFrame() const;
  // Every frame has been polled.
  bool finished() const { return next >= replay.frames.size(); }
  uint32_t framesPlayed() const { return static_cast<uint32_t>(next); }
  // The timer's clock: the recorded loop times added up, ms.
  uint32_t now() const { return clock; }
  // The first check that failed: "frame 120: positions, hit points differ".
  const std::optional<std::string>& getMismatch() const { return mismatch; }

  std::optional<Outcome> replayedRun() override;
  void ranScript(const Outcome&) override {}

 private:
  void beginFrame();
  void applyStart();
  void check();

  Replay replay;
  Game& game;
  BotFactory& bots;
  Replay::Frame before;  // what the poll before the first frame reads
  size_t next = 0;       // frames begun
  size_t nextSeed = 0;
  size_t nextRun = 0;
  size_t nextCheck = 0;
  uint32_t clock = 0;
  std::optional<std::string> mismatch;
};
