// Soak run: the shipped game, headless, driven through the input seam by random keys and clicks
// for many frames (menus, level loads and jumps, pauses, game over, restarts), printing the peak
// and current resident memory every 10,000 frames and the growth from the first report to the
// last. Not part of the tests; run it by hand, also under the sanitized build:
//
//     vexmoor_soak [FRAMES] [SEED]        (default 100000 frames, seed 1)
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/Log.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "gui/GameGUI.h"
#include "platform/KeyCodes.h"
#include "sprites/Bot.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"
#include "support/TestEnvironment.h"

namespace {
constexpr int REPORT_EVERY = 10'000;  // frames
constexpr int SEEK_PERCENT = 60;      // of the random holds, in play

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The game's own buttons, except that Exit counts and leaves the game at the main menu: the soak
// goes on across it.
class StayingButtons : public VexmoorButtonEventHandler {
 public:
  using VexmoorButtonEventHandler::VexmoorButtonEventHandler;
  void handleButtonEvents(const std::wstring& command) override {
    if (command == ButtonCommands::EXIT) {
      ++exits;
      return;
    }
    VexmoorButtonEventHandler::handleButtonEvents(command);
  }
  long exits = 0;
};

// The keys the soak presses: walking, reload, helper, pause, level jumps (with left Ctrl).
const int KEYS[] = {'W', 'A', 'S', 'D', 'R', KeyCodes::SPACE, KeyCodes::TAB, KeyCodes::LEFT_CONTROL, '1', '2', '3',
                    KeyCodes::LEFT_BUTTON};

class Soak {
 public:
  Soak(long frames, unsigned seed) : frames(frames), random(seed) {
    environment.loadShippedGame();
    environment.game().getGUI()->registerButtonEventHandler(&buttons);
    environment.watchFrames([this](Game& game) { endOfFrame(game); });
  }

  void run() {
    while (played < frames && environment.step()) {
    }
    std::printf("frames %ld: level starts %ld, pauses %ld, game overs %ld, exit clicks %ld; resident memory %ld KB at "
                "frame %d, %ld KB at the end (growth %ld KB); peak %ld KB\n",
                played, levelStarts, pauses, gameOvers, buttons.exits, firstResident, REPORT_EVERY, lastResident,
                lastResident - firstResident, peakResidentKb());
  }

 private:
  void endOfFrame(Game& game) {
    GameStateManager& state = *game.getStateManager();
    const GameState now = state.getCurrentState();
    // A level starts running after a load; coming back from the pause screen is no start.
    if (now == GS_GAME_IN_PROGRESS && previous != GS_GAME_IN_PROGRESS && previous != GS_PAUSED) ++levelStarts;
    if (now == GS_PAUSED && previous != GS_PAUSED) ++pauses;
    if (now == GS_GAME_OVER && previous != GS_GAME_OVER) ++gameOvers;
    previous = now;
    if (++played % REPORT_EVERY == 0) report();
    // A new random hold every few frames: long enough to walk, short enough to press much.
    if (played % 8 == 0) press();
  }

  void press() {
    ScriptedInput& input = environment.input();
    input.keys.fill(false);
    std::uniform_int_distribution<int> chance(0, 99);
    for (int key : KEYS) input.keys[key] = chance(random) < (key == KeyCodes::LEFT_CONTROL ? 3 : 20);
    std::uniform_int_distribution<int> x(0, 1023), y(0, 767);
    input.mouse = {x(random), y(random)};
    // Often it walks at the nearest enemy instead, without pausing, shooting, helpers or jumps, so
    // that bots reach the player and games end: a random walk stays near the start, where no bot
    // is placed.
    if (chance(random) < SEEK_PERCENT) walkAtNearestEnemy(input);
  }

  void walkAtNearestEnemy(ScriptedInput& input) {
    if (!environment.state().isGameInProgress()) return;
    const SpriteProperties& me = environment.sprites().getPlayer().getProperties();
    const SpriteProperties* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Bot* bot : environment.sprites().getBots()) {
      if (bot->getKind() != SpriteKind::RANDOM_FLOATING_BOT && bot->getKind() != SpriteKind::STEALTH_BOT) continue;
      const SpriteProperties& enemy = bot->getProperties();
      const float distance = std::hypot(enemy.x - me.x, enemy.y - me.y);
      if (distance < nearestDistance) {
        nearest = &enemy;
        nearestDistance = distance;
      }
    }
    if (!nearest) return;
    for (const int key : {KeyCodes::TAB, KeyCodes::LEFT_BUTTON, KeyCodes::SPACE, KeyCodes::LEFT_CONTROL}) {
      input.keys[key] = false;
    }
    input.keys['A'] = nearest->x < me.x;
    input.keys['D'] = nearest->x > me.x;
    input.keys['W'] = nearest->y < me.y;
    input.keys['S'] = nearest->y > me.y;
  }

  void report() {
    const long resident = residentKb();
    if (played == REPORT_EVERY) firstResident = resident;
    lastResident = resident;
    std::printf("frame %7ld: resident %ld KB, peak %ld KB\n", played, resident, peakResidentKb());
    std::fflush(stdout);
  }

  TestEnvironment environment{TestEnvironment::shippedGame()};
  StayingButtons buttons{environment.game(), environment.vexmoorSession(), environment.commands()};
  long frames;
  std::mt19937 random;
  long played = 0, levelStarts = 0, pauses = 0, gameOvers = 0;
  long firstResident = 0, lastResident = 0;
  GameState previous = GS_MAIN_MENU;
};
}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  const long frames = argc > 1 ? std::atol(argv[1]) : 100'000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
  // The diagnostics of a random walk (a missing cue, say) are not the soak's subject.
  long diagnostics = 0;
  Log::setSink([&](std::string_view, std::string_view) { ++diagnostics; });
  Soak(frames, seed).run();
  std::printf("diagnostics: %ld\n", diagnostics);
  return 0;
}
