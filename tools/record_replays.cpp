// Records the replays the tests verify: for each of the autopilot's two seeds, the shipped game
// played by the autopilot from the main menu for a minute of play, every level it reaches recorded
// as the game records the player's, into tests/replays/ as autopilot-seed<SEED>-<N>.vxr (the
// files there before are removed). A replay is tied to the content it was recorded from and to
// the rules the game plays by: when a change to either changes on purpose what the autopilot's
// play leads to, run this and commit the new replays with the change.
//
//     vexmoor_record_replays [FOLDER]   (default: the source tree's tests/replays)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Autopilot.h"
#include "support/ScratchFolder.h"

namespace {
constexpr uint32_t SEEDS[] = {1, 2};         // the autopilot's seeds in the tests
constexpr int32_t FRAMES = 60 * 60;          // a minute of play at 60 frames a second
}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  const std::filesystem::path target = argc > 1 ? std::filesystem::absolute(argv[1]) : VEXMOOR_REPLAYS_DIR;
  std::filesystem::create_directories(target);
  for (const auto& entry : std::filesystem::directory_iterator(target)) {
    if (entry.path().extension() == ".vxr") std::filesystem::remove(entry.path());
  }
  for (uint32_t seed : SEEDS) {
    const ScratchFolder scratch;
    {
      Autopilot autopilot(seed);
      autopilot.recordReplays(scratch.folder());
      autopilot.play({}, FRAMES);
    }
    std::vector<std::filesystem::path> recorded;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.folder())) recorded.push_back(entry.path());
    // The dated names sort in the order the levels were played.
    std::sort(recorded.begin(), recorded.end());
    for (size_t i = 0; i < recorded.size(); ++i) {
      const std::filesystem::path name = target / ("autopilot-seed" + std::to_string(seed) + "-" + std::to_string(i + 1) + ".vxr");
      std::filesystem::copy_file(recorded[i], name);
      std::printf("%s: %ju bytes\n", name.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(name)));
    }
  }
  return 0;
}
