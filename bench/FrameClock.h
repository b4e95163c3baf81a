#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

// Timing of frames for the benchmarks, in milliseconds: wall-clock time, and the process's CPU
// time (every thread of it, so the OpenGL driver's rendering threads count too).
namespace FrameClock {
using Clock = std::chrono::steady_clock;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The process's CPU time so far, in milliseconds.
inline double cpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A point in both times.
struct Stamp {
  Clock::time_point wall = Clock::now();
  double cpu = cpuMilliseconds();
};

// The milliseconds from one stamp to another, in each time.
struct Span {
  double wall = 0.0;
  double cpu = 0.0;
};

inline Span between(const Stamp& from, const Stamp& to) {
  return Span{millisecondsBetween(from.wall, to.wall), to.cpu - from.cpu};
}

// The middle value (the upper of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The machine's load average over the last minute, as /proc/loadavg gives it; -1 when unknown.
inline double loadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = -1.0;
  file >> load;
  return load;
}
}  // namespace FrameClock
