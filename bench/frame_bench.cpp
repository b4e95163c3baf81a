// The full-load frame of each shipped level (its bots, the scripted player walking and shooting,
// helpers out, fixed random seed) against a plain SDL program drawing the same items, interleaved
// frame by frame on the same renderer. Reported per frame, as medians over the timed frames:
// game_ms (logic and drawing), bare_ms (the plain program's drawing), ratio (game_ms / bare_ms),
// the logic's parts (input_ms, logic_ms: the update, text and list filling), draw_ms, and the
// game's own heap allocations per frame (allocs, counted by the replaced operator new), the items
// drawn and the share of frames in play (in_play, 1 when the level never stopped).
// SDL_VIDEODRIVER and SDL_RENDER_DRIVER choose the renderer; by default the software one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameClock.h"
#include "BareFrame.h"
#include "app/Game.h"
#include "app/GameStateManager.h"
#include "graphics/SdlGraphics.h"
#include "support/LevelScene.h"

namespace {

const wchar_t* const LEVELS[] = {L"Edge of the Moor", L"Ruins of Vex", L"Sunken Causeway"};
// The helpers are out, every text texture is made and the pools hold as many shots as fly at once.
constexpr int32_t WARM_UP_FRAMES = 900;
constexpr int TIMED_FRAMES = 600;

using FrameClock::Clock;
using FrameClock::median;
using FrameClock::millisecondsBetween;

void FrameAgainstBareSdl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  LevelScene scene(1024, 768);
  scene.startLevel(LEVELS[state.range(0)]);
  scene.graphics().setDrawOptimised(state.range(1) != 0);
  BareFrame bare(scene.graphics().getRenderer());
  int32_t frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) {
    scene.runLogic(frame);
    bare.record(scene.game(), scene.graphics());
    scene.draw();
    bare.draw();
  }
  // The test clock records every sleep of the frame timer: its record is the harness's storage,
  // not the game's, so it is made room for before the counted frames.
  std::vector<uint32_t>& sleeps = scene.environment().clock().sleeps;
  sleeps.reserve(sleeps.size() + 2 * TIMED_FRAMES);
  std::vector<double> input, logic, draw, game, plain;
  uint64_t allocations = 0;
  size_t items = 0;
  int inPlay = 0;
  for (auto _ : state) {
    const uint64_t allocationsBefore = AllocationCounter::count();
    const Clock::time_point start = Clock::now();
    scene.pollInput(frame);
    const Clock::time_point polled = Clock::now();
    scene.runLogic();
    const Clock::time_point updated = Clock::now();
    const uint64_t logicAllocations = AllocationCounter::count() - allocationsBefore;
    bare.record(scene.game(), scene.graphics());
    const uint64_t drawAllocationsBefore = AllocationCounter::count();
    const Clock::time_point drawStart = Clock::now();
    scene.draw();
    const Clock::time_point drawn = Clock::now();
    allocations += logicAllocations + (AllocationCounter::count() - drawAllocationsBefore);
    bare.draw();
    const Clock::time_point bareDrawn = Clock::now();
    input.push_back(millisecondsBetween(start, polled));
    logic.push_back(millisecondsBetween(polled, updated));
    draw.push_back(millisecondsBetween(drawStart, drawn));
    game.push_back(millisecondsBetween(start, updated) + millisecondsBetween(drawStart, drawn));
    plain.push_back(millisecondsBetween(drawn, bareDrawn));
    items += bare.itemCount();
    inPlay += scene.game().getStateManager()->isGameInProgress() ? 1 : 0;
    ++frame;
  }
  const double frames = static_cast<double>(input.size());
  state.counters["game_ms"] = median(game);
  state.counters["bare_ms"] = median(plain);
  state.counters["ratio"] = median(game) / median(plain);
  state.counters["input_ms"] = median(input);
  state.counters["logic_ms"] = median(logic);
  state.counters["draw_ms"] = median(draw);
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["items"] = static_cast<double>(items) / frames;
  state.counters["in_play"] = inPlay / frames;
  state.SetLabel(std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + " " +
                 scene.graphics().rendererName());
}

}  // namespace

// Arguments: the level, and whether the drawing is optimised (1) or plain (0).
BENCHMARK(FrameAgainstBareSdl)->ArgsProduct({{0, 1, 2}, {1, 0}})->Iterations(TIMED_FRAMES)->Unit(benchmark::kMillisecond);
