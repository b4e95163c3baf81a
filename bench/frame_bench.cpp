// The whole frame of each shipped level against two plain SDL programs drawing the same items on
// the same renderer, frame by frame in one process: a naive one (every item blended and alpha
// modulated) and a careful one (opaque images copied, blending only where an image has alpha or
// fades, nothing drawn under opaque items such as the fog). Timed from the level's first frame,
// so the title card, the first text textures and the helpers' arrival count, with the player
// walking, firing as fast as a held button fires (a press every other frame) and reloading when
// the clip is empty; three helpers are called in the first two seconds. Fixed random seed.
//
// Reported per frame, as means over the timed frames (totals over frames, so a costly first
// frame counts), in the process's CPU time (every thread: the OpenGL driver's too) and wall time:
// logic_cpu_ms (input, update, texts and lists), draw_cpu_ms, game_cpu_ms (both), naive_cpu_ms,
// careful_cpu_ms and the same with _wall_ms; whole_vs_naive (the game's whole frame over the
// naive program's drawing) and draw_vs_careful (the game's drawing over the careful program's),
// in CPU time and, with _wall, in wall time; game_worst_wall_ms, the slowest frame; load_before
// and load_after, the machine's one-minute load average. The three drawings of a frame take
// turns in going first, so none always meets warm or cold caches.
//
// Left out of the plain programs: the game's texts are drawn by them as one white box each (no
// glyphs, no outline), its tints and additive flashes as plain images; they do no logic.
//
// AllocationsFromFirstFrame counts, over the same frames, every heap allocation made in the
// game's input, logic and drawing, attributed to whose code asked for it (AllocationCounter.h),
// per frame; our code's allocation sites are printed on stderr.
//
// AllocationsOnTextScreens counts the same on the Options, key bindings and Controls screens,
// whose rows are texts, and on an objective card, whose words are, from their second frame (the first writes the texts), with Down pressed
// every other frame, so that the chosen row, and with it the colour of two texts, changes.
// SDL_VIDEODRIVER and SDL_RENDER_DRIVER choose the renderer; by default the software one.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <iostream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BareFrame.h"
#include "FrameClock.h"
#include "app/Game.h"
#include "app/GameStateManager.h"
#include "gui/GameState.h"
#include "platform/KeyCodes.h"
#include "graphics/SdlGraphics.h"
#include "support/LevelScene.h"

namespace {

// The shipped levels in the order the game plays them.
const wchar_t* const LEVELS[] = {L"Edge of the Moor",     L"Sunken Causeway",  L"Ruins of Vex",
                                 L"Reedwater Crossing",   L"The Drowned Village", L"The Reed Maze",
                                 L"The Bone Road",        L"The Barrow Halls", L"The Standing Stones"};
constexpr int LAST_LEVEL = static_cast<int>(std::size(LEVELS)) - 1;
constexpr int TIMED_FRAMES = 600;  // ten seconds of play at 60 frames a second

using FrameClock::Span;
using FrameClock::Stamp;

void useDummyDevicesUnlessChosen() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}

// False, with the benchmark stopped, when the renderer asked for could not be made.
bool hasRenderer(benchmark::State& state, LevelScene& scene) {
  if (!scene.graphics().rendererName().empty()) return true;
  state.SkipWithError("no renderer: check SDL_VIDEODRIVER, SDL_RENDER_DRIVER and DISPLAY");
  return false;
}

std::string rendererLabel(LevelScene& scene) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(driver ? driver : "?") + " " + scene.graphics().rendererName();
}

// Sums of spans over the frames.
struct Total {
  double wall = 0.0;
  double cpu = 0.0;
  void add(const Span& span) {
    wall += span.wall;
    cpu += span.cpu;
  }
};

void FrameAgainstPlainSdl(benchmark::State& state) {
  useDummyDevicesUnlessChosen();
  const double loadBefore = FrameClock::loadAverage();
  LevelScene scene(1024, 768, LevelScene::Pace::HELD_BUTTON);
  if (!hasRenderer(state, scene)) return;
  scene.startLevel(LEVELS[state.range(0)]);
  BareFrame naive(scene.graphics().getRenderer(), BareFrame::Style::NAIVE);
  BareFrame careful(scene.graphics().getRenderer(), BareFrame::Style::CAREFUL);
  Total logic, draw, naiveDraw, carefulDraw;
  double worstFrame = 0.0;
  size_t items = 0;
  int inPlay = 0;
  int32_t frame = 0;
  const std::array<std::function<void()>, 3> drawings = {
      [&] {
        const Stamp start;
        scene.draw();
        draw.add(FrameClock::between(start, Stamp()));
      },
      [&] {
        const Stamp start;
        naive.draw();
        naiveDraw.add(FrameClock::between(start, Stamp()));
      },
      [&] {
        const Stamp start;
        careful.draw();
        carefulDraw.add(FrameClock::between(start, Stamp()));
      }};
  for (auto _ : state) {
    const Stamp start;
    scene.runLogic(frame);
    const Span logicSpan = FrameClock::between(start, Stamp());
    logic.add(logicSpan);
    naive.record(scene.game(), scene.graphics());
    careful.record(scene.game(), scene.graphics());
    const double drawnBefore = draw.wall;
    for (size_t turn = 0; turn < drawings.size(); ++turn) drawings[(turn + static_cast<size_t>(frame)) % drawings.size()]();
    worstFrame = std::max(worstFrame, logicSpan.wall + draw.wall - drawnBefore);
    items += naive.itemCount();
    inPlay += scene.game().getStateManager()->isGameInProgress() ? 1 : 0;
    ++frame;
  }
  const double frames = frame;
  const auto perFrame = [frames](double total) { return total / frames; };
  state.counters["logic_cpu_ms"] = perFrame(logic.cpu);
  state.counters["draw_cpu_ms"] = perFrame(draw.cpu);
  state.counters["game_cpu_ms"] = perFrame(logic.cpu + draw.cpu);
  state.counters["naive_cpu_ms"] = perFrame(naiveDraw.cpu);
  state.counters["careful_cpu_ms"] = perFrame(carefulDraw.cpu);
  state.counters["whole_vs_naive"] = (logic.cpu + draw.cpu) / naiveDraw.cpu;
  state.counters["draw_vs_careful"] = draw.cpu / carefulDraw.cpu;
  state.counters["logic_wall_ms"] = perFrame(logic.wall);
  state.counters["draw_wall_ms"] = perFrame(draw.wall);
  state.counters["naive_wall_ms"] = perFrame(naiveDraw.wall);
  state.counters["careful_wall_ms"] = perFrame(carefulDraw.wall);
  state.counters["whole_vs_naive_wall"] = (logic.wall + draw.wall) / naiveDraw.wall;
  state.counters["draw_vs_careful_wall"] = draw.wall / carefulDraw.wall;
  state.counters["game_worst_wall_ms"] = worstFrame;
  state.counters["items"] = static_cast<double>(items) / frames;
  state.counters["in_play"] = inPlay / frames;
  state.counters["load_before"] = loadBefore;
  state.counters["load_after"] = FrameClock::loadAverage();
  state.SetLabel(rendererLabel(scene));
}

void AllocationsFromFirstFrame(benchmark::State& state) {
  useDummyDevicesUnlessChosen();
  LevelScene scene(1024, 768, LevelScene::Pace::HELD_BUTTON);
  if (!hasRenderer(state, scene)) return;
  scene.startLevel(LEVELS[state.range(0)]);
  // The test clock records every sleep of the frame timer: its record is the harness's storage,
  // not the game's, so it is made room for before the counted frames.
  std::vector<uint32_t>& sleeps = scene.environment().clock().sleeps;
  sleeps.reserve(sleeps.size() + 2 * TIMED_FRAMES);
  // Stacks are recorded only while the game's own frame runs, not the harness's bookkeeping.
  AllocationCounter::reset();
  int32_t frame = 0;
  for (auto _ : state) {
    AllocationCounter::start();
    scene.runLogic(frame);
    scene.draw();
    AllocationCounter::stop();
    ++frame;
  }
  const AllocationCounter::Report report = AllocationCounter::attribute();
  for (int origin = 0; origin < AllocationCounter::ORIGINS; ++origin) {
    const auto which = static_cast<AllocationCounter::Origin>(origin);
    state.counters[AllocationCounter::nameOf(which)] = static_cast<double>(report.byOrigin[origin]) / frame;
  }
  state.counters["ours_total"] = static_cast<double>(report.byOrigin[AllocationCounter::OURS]);
  state.counters["unrecorded"] = static_cast<double>(report.unrecorded);
  for (const auto& [site, count] : report.ourSites) std::cerr << "  ours: " << count << " x " << site << '\n';
  for (const auto& [site, count] : report.sdlSites) std::cerr << "  sdl: " << count << " x " << site << '\n';
  state.SetLabel(rendererLabel(scene));
}

void AllocationsOnTextScreens(benchmark::State& state) {
  useDummyDevicesUnlessChosen();
  constexpr GameState SCREENS[] = {GS_OPTIONS_MENU, GS_KEY_BINDINGS_MENU, GS_CONTROLS_MENU, GS_OBJECTIVE};
  LevelScene scene(1024, 768);
  if (!hasRenderer(state, scene)) return;
  TestEnvironment& env = scene.environment();
  // The objective screen shows over a level: the first level's first objective.
  if (SCREENS[state.range(0)] == GS_OBJECTIVE) scene.startLevel(LEVELS[0]);
  env.state().setCurrentState(SCREENS[state.range(0)]);
  env.pollHolding({}, {1, 1});
  scene.runLogic();
  scene.draw();
  std::vector<uint32_t>& sleeps = env.clock().sleeps;
  sleeps.reserve(sleeps.size() + 2 * TIMED_FRAMES);
  const std::vector<int> down{KeyCodes::DOWN};
  const std::vector<int> none;
  AllocationCounter::reset();
  int32_t frame = 0;
  for (auto _ : state) {
    AllocationCounter::start();
    env.pollHolding(frame % 2 == 0 ? down : none, {1, 1});
    scene.runLogic();
    scene.draw();
    AllocationCounter::stop();
    ++frame;
  }
  const AllocationCounter::Report report = AllocationCounter::attribute();
  state.counters["ours"] = static_cast<double>(report.byOrigin[AllocationCounter::OURS]) / frame;
  state.counters["all"] = 0.0;
  for (const uint64_t count : report.byOrigin) state.counters["all"] += static_cast<double>(count) / frame;
  for (const auto& [site, count] : report.ourSites) std::cerr << "  ours: " << count << " x " << site << '\n';
  state.SetLabel(rendererLabel(scene));
}

}  // namespace

// The argument: the level, 0 to 8 in LEVELS' order.
BENCHMARK(FrameAgainstPlainSdl)->DenseRange(0, LAST_LEVEL)->Iterations(TIMED_FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK(AllocationsFromFirstFrame)->DenseRange(0, LAST_LEVEL)->Iterations(TIMED_FRAMES)->Unit(benchmark::kMillisecond);
// The argument: the screen (0 Options, 1 key bindings, 2 Controls, 3 an objective card).
BENCHMARK(AllocationsOnTextScreens)->DenseRange(0, 3)->Iterations(TIMED_FRAMES)->Unit(benchmark::kMillisecond);
