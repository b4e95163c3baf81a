// The autopilot over several seeds: plays the shipped game headless, without invincibility, once
// for each seed of the game's random numbers, and prints a table of the seeds, whether each game
// reached the end screen, the levels cleared, the frames played, the hit points left as each marker
// was reached and the frames each level cleared took.
// Exits with 0 only when every game finished. ./test.sh runs it for two fixed seeds.
//
//     vexmoor_autopilot [--content FOLDER] [SEED...]   (default: the shipped game, seeds 1 to 10)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Autopilot.h"

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  std::vector<uint32_t> seeds;
  std::filesystem::path content = TestEnvironment::SHIPPED_CONTENT;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--content") {
    content = std::filesystem::absolute(argv[2]);
    first = 3;
  }
  for (int i = first; i < argc; ++i) seeds.push_back(static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)));
  if (seeds.empty()) {
    for (uint32_t seed = 1; seed <= 10; ++seed) seeds.push_back(seed);
  }
  std::printf("%-6s %-8s %-7s %-7s %s | %s\n", "seed", "result", "levels", "frames", "hit points at each marker",
              "frames of each level");
  int finished = 0;
  for (uint32_t seed : seeds) {
    const Autopilot::Result result = Autopilot(seed, content).play();
    std::string hitPoints;
    for (int32_t left : result.hitPointsAtMarkers) hitPoints += std::to_string(left) + " ";
    std::string levelFrames;
    int32_t levelStart = 0;
    for (int32_t end : result.levelEnds) {
      levelFrames += std::to_string(end - levelStart) + " ";
      levelStart = end;
    }
    std::printf("%-6u %-8s %-7zu %-7d %s| %s\n", seed, result.finished ? "cleared" : "failed", result.levelEnds.size(),
                result.frames, hitPoints.c_str(), levelFrames.c_str());
    std::fflush(stdout);
    finished += result.finished ? 1 : 0;
  }
  std::printf("cleared %d of %zu\n", finished, seeds.size());
  return finished == static_cast<int>(seeds.size()) ? 0 : 1;
}
