// What recording a replay costs a frame: the recorder's work at each poll of the shipped game's
// first level (the frame's record, a state hash every 60 frames, a block flushed to the file every
// 60 frames), with input that changes every frame, the worst case for the file's size; the
// counters give the bytes written per minute of such play.
#include <benchmark/benchmark.h>

#include <array>

#include "app/GameStateManager.h"
#include "game/replay/ReplayRecorder.h"
#include "support/TestEnvironment.h"

namespace {

void BM_RecordFrame(benchmark::State& state) {
  TestEnvironment env(TestEnvironment::shippedGame());
  env.loadShippedGame();
  env.recorder().setFolder(env.scratch().folder() / "replays");
  env.state().loadLevel(env.game(), 0);
  env.step();
  std::array<bool, KeyCodes::COUNT> keys{};
  int64_t frame = 0;
  for (auto _ : state) {
    keys['D'] = frame % 40 < 20;
    keys[KeyCodes::LEFT_BUTTON] = frame % 8 == 0;
    env.recorder().poll(keys, {static_cast<int32_t>(300 + frame % 200), static_cast<int32_t>(200 + frame % 150)}, {});
    ++frame;
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(env.recorder().currentFile()));
  state.counters["bytes_per_minute"] = bytes / static_cast<double>(frame) * 3600.0;
}
BENCHMARK(BM_RecordFrame);

}  // namespace
