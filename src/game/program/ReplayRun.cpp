#include "game/program/ReplayRun.h"

#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/LevelData.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/content/VexmoorSession.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/GameInput.h"
#include "world/Level.h"

std::optional<std::string> ReplayRun::start() {
  if (std::optional<std::string> wrong = buildRecordedLevel()) return wrong;
  // The keys held when the recording began are held already: their first frame is behind them.
  game.getInput()->updateKeyStates();
  game.startLoop();
  return std::nullopt;
}

void ReplayRun::playAll() {
  game.setDrawing(false);
  GameStateManager& states = *game.getStateManager();
  while (states.isAppActive() && !playback.finished()) playback.playFrame();
}

ReplayRun::Verdict ReplayRun::verdict(bool stoppedByWatcher) const {
  const std::string recorded = std::to_string(playback.getReplay().frames.size());
  const std::string played = std::to_string(playback.framesPlayed());
  if (const std::optional<std::string>& mismatch = playback.getMismatch()) return {1, "replay differs: " + *mismatch};
  if (playback.finished()) return {0, "replay verified: " + recorded + " frames"};
  if (stoppedByWatcher) return {0, "replay stopped at frame " + played + " of " + recorded + ", the same so far"};
  return {1, "replay differs: the game ended at frame " + played + " of " + recorded};
}

// A designer's reload is made again from a load with the player's state and objectives of the
// moment; the replay's random numbers and script runs take over right before the recorded build.
std::optional<std::string> ReplayRun::buildRecordedLevel() {
  const Replay& replay = playback.getReplay();
  GameStateManager& states = *game.getStateManager();
  const uint32_t index = replay.header.levelIndex;
  const std::wstring levelFile = WideText::widen(replay.header.levelFile);
  if (index >= states.getLevels().size() || states.getLevels().at(index).file != levelFile) {
    return "recorded in level " + std::to_string(index + 1) + " (" + replay.header.levelFile +
           "), which this content's level list does not have there";
  }
  // What the level's files lack is held back: the level's load names it once; content that
  // differs is not loaded, and it is named before the verdict.
  std::vector<std::pair<std::string, std::string>> held;
  const Log::Sink sink = Log::setSink([&held](std::string_view subject, std::string_view problem) {
    held.emplace_back(subject, problem);
  });
  const uint64_t hash = ReplayRecorder::contentHash(parseLevel(levelFile), index);
  Log::setSink(sink);
  if (hash != replay.header.contentHash) {
    for (const auto& [subject, problem] : held) Log::problem(subject, problem);
    return "recorded from other content: the files of " + replay.header.levelFile + " differ";
  }
  if (replay.header.reloaded) {
    states.loadLevel(game, index);
    game.getLevel()->carryIn(replay.header.kept);
  }
  playback.arm();
  session.setScriptJournal(&playback);
  if (!replay.header.reloaded) {
    states.loadLevel(game, index);
    return std::nullopt;
  }
  // Reloaded in the state it was in then, which the recording's first frame found it in.
  states.setCurrentState(static_cast<GameState>(replay.start.state));
  states.reloadLevel(game);
  // The reload came from the key handler: the rest of its frame's logic ran before the recording's
  // first frame.
  game.processGameLogic();
  return std::nullopt;
}
