// Start-up: the game's program (bench/startup/first_menu_frame.cpp, started as the game starts)
// from its start to its first main-menu frame drawn, on SDL's dummy video and audio drivers and
// its software renderer. Reported, as medians over the runs with the fastest and slowest:
// first_frame_cpu_ms, the process's CPU time at that frame (every thread, the time before main
// included), and first_frame_wall_ms, the wall time from the run's start (through a shell) to it;
// and the machine's one-minute load average before and after.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameClock.h"

namespace {
double monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void StartUp(benchmark::State& state) {
  // Settings of the run's own: none, so every run starts from the defaults.
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "vexmoor-startup-bench-config";
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_CONFIG_HOME=" +
                              config.string() + " " VEXMOOR_FIRST_MENU_FRAME_PROGRAM;
  std::vector<double> cpu, wall;
  const double loadBefore = FrameClock::loadAverage();
  for (auto _ : state) {
    const double started = monotonicMilliseconds();
    FILE* run = popen(command.c_str(), "r");
    double cpuMs = 0.0, reachedMs = 0.0;
    const bool read = run && std::fscanf(run, "%lf %lf", &cpuMs, &reachedMs) == 2;
    const int status = run ? pclose(run) : -1;
    if (!read || status != 0) {
      state.SkipWithError("the start-up program did not reach its first frame");
      return;
    }
    cpu.push_back(cpuMs);
    wall.push_back(reachedMs - started);
  }
  state.counters["first_frame_cpu_ms"] = FrameClock::median(cpu);
  state.counters["cpu_fastest_ms"] = *std::min_element(cpu.begin(), cpu.end());
  state.counters["cpu_slowest_ms"] = *std::max_element(cpu.begin(), cpu.end());
  state.counters["first_frame_wall_ms"] = FrameClock::median(wall);
  state.counters["load_before"] = loadBefore;
  state.counters["load_after"] = FrameClock::loadAverage();
}
}  // namespace

BENCHMARK(StartUp)->Iterations(15)->Unit(benchmark::kMillisecond);
