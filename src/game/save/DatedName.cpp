/*
 * Builds a file name from the current wall-clock time in the local time zone; strftime stops at
 * seconds, so the milliseconds come from the epoch count modulo 1000.
 */
#include "game/save/DatedName.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string datedName(const std::string& prefix, const std::string& extension) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  char time[48] = {};
  // %03d pads the milliseconds, so 7 ms gives -007.
  std::snprintf(time, sizeof time, "%s-%03d", stamp, static_cast<int>(millis));
  return prefix + time + extension;
}
