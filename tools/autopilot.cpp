// The autopilot over several seeds: plays the shipped game headless, without invincibility, once
// for each seed of the game's random numbers, and prints a table of the seeds, whether each game
// reached the end screen (or where it ended: game over or out of time, in which level), the levels
// cleared, the frames played, the hit points left as each marker was reached and the frames each
// level cleared took.
// Exits with 0 only when every game finished. ./test.sh runs it for fixed seeds.
//
//     vexmoor_autopilot [--human] [--difficulty easy|normal|hard] [--content FOLDER] [SEED...]
//
// By default the shipped game at Normal, seeds 1 to 10, played by the machine; --human plays at a
// person's pace (Autopilot's human pace).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Autopilot.h"

namespace {
struct Run {
  Autopilot::Options options;
  std::filesystem::path content = TestEnvironment::SHIPPED_CONTENT;
  std::vector<uint32_t> seeds;
};

bool difficultyNamed(const std::string& name, Settings::Difficulty& difficulty) {
  for (int32_t value = 0; value < Settings::DIFFICULTIES; ++value) {
    std::string lower = Settings::DIFFICULTY_NAMES[value];
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (name != lower) continue;
    difficulty = static_cast<Settings::Difficulty>(value);
    return true;
  }
  return false;
}

// The run the arguments ask for; none (and a line on stderr) when they make no sense.
bool parse(int argc, char** argv, Run& run) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--human") {
      run.options.humanPace = true;
    } else if (argument == "--content" && hasValue) {
      run.content = std::filesystem::absolute(argv[++i]);
    } else if (argument == "--difficulty" && hasValue && difficultyNamed(argv[i + 1], run.options.difficulty)) {
      ++i;
    } else if (!argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos) {
      run.seeds.push_back(static_cast<uint32_t>(std::strtoul(argument.c_str(), nullptr, 10)));
    } else {
      std::fprintf(stderr, "vexmoor_autopilot: %s: not understood; usage: vexmoor_autopilot [--human] "
                   "[--difficulty easy|normal|hard] [--content FOLDER] [SEED...]\n", argument.c_str());
      return false;
    }
  }
  if (run.seeds.empty()) {
    for (uint32_t seed = 1; seed <= 10; ++seed) run.seeds.push_back(seed);
  }
  return true;
}

std::string outcome(const Autopilot::Result& result) {
  if (result.finished) return "cleared";
  const std::string level = std::to_string(result.levelEnds.size() + 1);
  return (result.gameOver ? "died in " : "timed out in ") + level;
}
}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  Run run;
  if (!parse(argc, argv, run)) return 2;
  std::printf("%s pace, %s\n", run.options.humanPace ? "human" : "machine",
              Settings::DIFFICULTY_NAMES[static_cast<int32_t>(run.options.difficulty)]);
  std::printf("%-6s %-16s %-7s %-7s %s | %s\n", "seed", "result", "levels", "frames", "hit points at each marker",
              "frames of each level");
  int finished = 0;
  for (uint32_t seed : run.seeds) {
    const Autopilot::Result result = Autopilot(seed, run.content, run.options).play();
    std::string hitPoints;
    for (int32_t left : result.hitPointsAtMarkers) hitPoints += std::to_string(left) + " ";
    std::string levelFrames;
    int32_t levelStart = 0;
    for (int32_t end : result.levelEnds) {
      levelFrames += std::to_string(end - levelStart) + " ";
      levelStart = end;
    }
    std::printf("%-6u %-16s %-7zu %-7d %s| %s\n", seed, outcome(result).c_str(), result.levelEnds.size(),
                result.frames, hitPoints.c_str(), levelFrames.c_str());
    std::fflush(stdout);
    finished += result.finished ? 1 : 0;
  }
  std::printf("cleared %d of %zu\n", finished, run.seeds.size());
  return finished == static_cast<int>(run.seeds.size()) ? 0 : 1;
}
