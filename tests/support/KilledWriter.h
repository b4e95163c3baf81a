#pragma once

#include <functional>
#include <string>

// A writer killed at random moments: a child process calls save with n, n + 1, ... (n the number of
// kills so far) as fast as it can until it is killed with SIGKILL after a random wait (seeded; up to
// three times as long as one save takes here, and at least 3 ms), as often as asked.
// After each kill the file must hold the whole first or the whole second version.
struct KilledWriter {
  int sawFirst = 0;
  int sawSecond = 0;
  int sawOther = 0;  // kills after which the file held neither version whole

  static KilledWriter run(const std::string& path, const std::function<void(int)>& save, const std::string& first,
                          const std::string& second, int kills);
};
