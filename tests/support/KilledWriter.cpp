#include "support/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <thread>

#include "support/ScratchFolder.h"

KilledWriter KilledWriter::run(const std::string& path, const std::function<void(int)>& save, const std::string& first,
                               const std::string& second, int kills) {
  // The wait is scaled to how long a save takes here (a sanitized build takes many times longer),
  // so that kills fall before, inside and after whole saves. The file this save leaves is one of
  // the two versions, as any other would.
  const auto started = std::chrono::steady_clock::now();
  save(0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int64_t> delay(0, std::max<int64_t>(3000, 3 * took.count()));  // microseconds
  KilledWriter seen;
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
      // Each child starts where the kill count is, so that a child killed in its first save
      // still leaves the versions taking turns.
      for (int i = kill;; ++i) save(i);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string now = ScratchFolder::contentOf(path);
    ++(now == first ? seen.sawFirst : now == second ? seen.sawSecond : seen.sawOther);
  }
  return seen;
}
