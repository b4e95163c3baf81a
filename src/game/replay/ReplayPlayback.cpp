/*
 * Feeds a recorded level back into a game: arm hooks the random source, then each playFrame begins
 * the next recorded frame and runs the game's frame. The counters next, nextSeed, nextRun and
 * nextCheck each step through their own list once, never back.
 */
#include "game/replay/ReplayPlayback.h"

#include <utility>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "game/bots/BotFactory.h"
#include "game/bots/RoamingBot.h"
#include "game/replay/LevelStateHash.h"
#include "sprites/SpriteKind.h"
#include "world/Level.h"

ReplayPlayback::ReplayPlayback(Replay recorded, Game& playing, BotFactory& pools)
    : replay(std::move(recorded)), game(playing), bots(pools) {
  // Polls before the first frame read these held keys, with the default mouse and sticks.
  before.keys = replay.start.keysHeld;
}

void ReplayPlayback::arm() {
  RandomSource& random = bots.getRandom();
  if (replay.header.randomFixed) {
    // A fixed seed installs no re-seed hook, so the recorded seeds go unused.
    random.fixSeed(replay.header.randomState);
    return;
  }
  random.setState(replay.header.randomState);
  // A re-seed past the recorded ones gets 0: the check after it says where play went apart.
  random.setReseed([this](uint32_t) { return nextSeed < replay.seeds.size() ? replay.seeds[nextSeed++] : 0u; });
}

std::optional<ScriptRunJournal::Outcome> ReplayPlayback::replayedRun() {
  if (nextRun >= replay.scriptRuns.size()) return std::nullopt;
  return replay.scriptRuns[nextRun++];
}

const Replay::Frame& ReplayPlayback::currentFrame() const {
  // next counts one past the frame being polled: after three begun, frames[2]; once all are
  // played, the last one stays.
  return next == 0 ? before : replay.frames[std::min(next, replay.frames.size()) - 1];
}

void ReplayPlayback::playFrame() {
  beginFrame();
  game.runFrame();
}

void ReplayPlayback::beginFrame() {
  if (finished()) return;
  const Replay::Frame& frame = replay.frames[next];
  if (next == 0) applyStart();
  if (frame.platformPause) game.getStateManager()->takePlatformPause();
  clock += frame.loopTime;
  // Before next moves: a check recorded for frame n is compared once n frames have run, before the
  // next one runs.
  check();
  ++next;
}

void ReplayPlayback::applyStart() {
  const Replay::Start& start = replay.start;
  game.getStateManager()->setCurrentState(static_cast<GameState>(start.state));
  game.getViewport().setViewportX(start.viewportX);
  game.getViewport().setViewportY(start.viewportY);
  bots.keepIdleHelpers(start.idleHelpers);
  Level* level = game.getLevel();
  if (!level) return;
  size_t wanderer = 0;
  for (Bot* bot : level->getSprites().getBots()) {
    const bool roaming = bot->getKind() == SpriteKind::RANDOM_FLOATING_BOT || bot->getKind() == SpriteKind::STEALTH_BOT;
    // Roaming bots past the recorded countdowns keep their own.
    if (roaming && wanderer < start.wanderCycles.size()) {
      static_cast<RoamingBot*>(bot)->setCyclesRemaining(start.wanderCycles[wanderer++]);
    }
  }
}

void ReplayPlayback::check() {
  if (nextCheck >= replay.checks.size() || replay.checks[nextCheck].frame != next) return;
  const Replay::StateHash& recorded = replay.checks[nextCheck++].hash;
  const Replay::StateHash played = LevelStateHash::of(game);
  // Only the first failing check is kept; later checks are still used up.
  if (mismatch || recorded == played) return;
  mismatch = "frame " + std::to_string(next) + ": " + LevelStateHash::differences(recorded, played) + " differ";
}
