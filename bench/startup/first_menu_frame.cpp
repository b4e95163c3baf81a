// The game's program up to its first menu frame, for the start-up benchmark: it starts as the
// game does (content folder, window, renderer, data files, settings, GUI, audio), draws one frame
// of the main menu, and prints the process's CPU time and the time since its start at that moment,
// in milliseconds. The time before main (loading the libraries) is in both.
#include <time.h>

#include <cstdio>

#include "app/ContentFolder.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/program/VexmoorProgram.h"
#include "platform/SdlOS.h"

namespace {
double milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
}  // namespace

int main() {
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION),
                            ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR)) ||
      !VexmoorDataLoader::checkGameConfiguration(ContentFiles::CONFIGURATION)) {
    return 1;
  }
  VexmoorProgram program;
  if (!program.start(false)) return 1;
  program.game().startLoop();
  program.game().runFrame();
  std::printf("%.3f %.3f\n", milliseconds(CLOCK_PROCESS_CPUTIME_ID), milliseconds(CLOCK_MONOTONIC));
  std::fflush(stdout);
  return 0;
}
