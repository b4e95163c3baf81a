#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GamepadSticks.h"
#include "platform/KeyCodes.h"
#include "platform/MousePoint.h"
#include "world/CarriedState.h"
#include "script/ScriptRunJournal.h"

// One recorded level, as docs/replays.md describes its file: what the level started from, every
// value its random numbers took from the clock, how each script run ended, every frame's input and
// timing, and a hash of the level's state every CHECK_INTERVAL frames.
struct Replay {
  // Raised whenever the file's layout or a rule of play changes what a recorded input leads to.
  static constexpr uint32_t FORMAT = 1;
  static constexpr uint32_t CHECK_INTERVAL = 60;  // frames between two state hashes
  static constexpr size_t ACTIONS = 16;           // the bindable actions, as the settings file lists them
  static constexpr size_t KEYS_PER_ACTION = 2;

  // A hash of the level's state: each field its own, so a difference names what differs.
  struct StateHash {
    uint32_t positions = 0;   // the player's and every bot's, in list order
    uint32_t velocities = 0;
    uint32_t hitPoints = 0;
    uint32_t ammunition = 0;  // the player's clip and reserve
    uint32_t botsAlive = 0;   // enemies and helpers in play
    uint32_t objectives = 0;  // the script's event counter
    uint32_t state = 0;       // the game's state (in play, paused, objective shown, ...)
    bool operator==(const StateHash&) const = default;
  };
  struct Check {
    uint32_t frame = 0;
    StateHash hash;
  };

  // Read when the level loads.
  struct Header {
    std::string gameVersion;
    uint64_t contentHash = 0;  // of every file the level was read from, its script included
    std::string levelFile;     // as the level list names it
    uint32_t levelIndex = 0;
    int32_t difficulty = 0;
    uint32_t randomState = 0;  // the random numbers where they stood before the level was built
    bool randomFixed = false;  // a fixed seed (tests): the clock is never read
    bool reloaded = false;     // a level designer's reload, which keeps the player's state
    CarriedState kept;         // only for a reload: what it carried into the level built anew
    std::array<std::array<int16_t, KEYS_PER_ACTION>, ACTIONS> keys{};  // the player's bindings
  };

  // Taken at the level's first frame, once its load (or reload) has finished.
  struct Start {
    int32_t state = 0;  // the game's state
    int32_t viewportX = 0;
    int32_t viewportY = 0;
    CarriedState player;  // the player's state and the objectives reached
    uint32_t idleHelpers = 0;
    std::bitset<KeyCodes::COUNT> keysHeld;  // down in the poll before the first frame
    // The roaming enemies' wander countdowns in list order: a bot from the session's pools keeps
    // its own from an earlier level.
    std::vector<uint32_t> wanderCycles;
  };

  struct Frame {
    uint32_t loopTime = 0;  // milliseconds the game's timer measured for the frame before it
    std::bitset<KeyCodes::COUNT> keys;  // the game's key codes down (mouse buttons among them)
    MousePoint mouse;                   // game pixels, as read
    GamepadSticks sticks;
    bool platformPause = false;  // the window lost focus or a gamepad went away before the poll
  };

  Header header;
  Start start;
  std::vector<uint32_t> seeds;  // each value a re-seed took from the clock, in order
  std::vector<ScriptRunJournal::Outcome> scriptRuns;
  std::vector<Frame> frames;
  std::vector<Check> checks;
  bool ended = false;  // closed with its level, not cut short by a crash
};
