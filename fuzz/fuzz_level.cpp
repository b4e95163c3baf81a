// A whole level: the input cut into a level's files (layer, grid, tile textures, collidables,
// player, bots, event image file, script), loaded by the game and played a few frames headless
// with the keys and the mouse the input's first bytes hold.
#include "FuzzSupport.h"
#include "app/GameStateManager.h"
#include "platform/KeyCodes.h"
#include "support/TestEnvironment.h"

namespace {
const char* const LEVEL_FILE =
    "TILE_LAYER_PATH:layer.txt\nPLAYER_PATH:player.txt\nDOG_BOT_LOCATIONS:bots.txt\nEVENTS_PATH:events.txt\n";
// The layer names its grid, texture and collidable files itself, so the input may name others.
const char* const PIECES[] = {"layer.txt",  "grid.txt", "textures.txt", "collidable.txt",
                              "player.txt", "bots.txt", "events.txt",   "TileEventScript1.lua"};
constexpr size_t PIECE_COUNT = std::size(PIECES);
constexpr int FRAMES = 5;
const int KEYS[] = {'W', 'A', 'S', 'D', 'R', KeyCodes::SPACE, KeyCodes::TAB, KeyCodes::LEFT_BUTTON};

// A game of its own for each input: every level load adds a batch of bots to the session's pools,
// as the game does at every level, so one game for all inputs would grow without end.
struct LevelPlay {
  fuzzsupport::ScratchContent content;
  TestEnvironment environment{320, 240, content.folder()};
  LevelPlay() {
    content.write("level.txt", LEVEL_FILE);
    environment.registerKeyHandler();
    environment.state().getLevels().add({L"fuzz", L"level.txt", {}});
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LevelPlay play;
  // The first bytes steer the frames: which keys are down, and where the mouse is.
  uint8_t steering[4];
  const size_t skipped = fuzzsupport::takeSteering(data, size, steering, sizeof steering);
  const std::vector<std::string> pieces = fuzzsupport::cut(data + skipped, size - skipped, PIECE_COUNT);
  for (size_t i = 0; i < PIECE_COUNT; ++i) play.content.write(PIECES[i], pieces[i]);

  TestEnvironment& environment = play.environment;
  Game& game = environment.game();
  environment.state().loadLevel(game, 0);
  ScriptedInput& input = environment.input();
  for (const int key : KEYS) input.keys[key] = (steering[0] + key) % 3 == 0;
  input.mouse = {steering[1] * 2, steering[2] * 2};
  environment.step(FRAMES);
  game.quitGame();
  return 0;
}
