// The GUI screens: the input cut into the cursor, main menu, controls, about, pause and objective
// files, built into a game and each screen drawn with the mouse where the input's first bytes say.
#include "FuzzSupport.h"
#include "app/GameStateManager.h"
#include "data/ScreenData.h"
#include "game/content/GuiScreenBuilder.h"
#include "graphics/SdlGraphics.h"
#include "platform/KeyCodes.h"
#include "support/TestEnvironment.h"

namespace {
const char* const INIT_FILE =
    "CURSOR_INIT_FILE:cursor.txt\nMAIN_MENU_INIT_FILE:main.txt\nCONTROLS_INIT_FILE:controls.txt\n"
    "ABOUT_INIT_FILE:about.txt\nPAUSE_INIT_FILE:pause.txt\nCOMMAND_INIT_FILE:objective.txt\n";
const char* const PIECES[] = {"cursor.txt", "main.txt", "controls.txt", "about.txt", "pause.txt", "objective.txt"};
constexpr size_t PIECE_COUNT = std::size(PIECES);

// One game for all inputs: each build replaces every screen and the cursor of the one before.
struct GuiPlay {
  fuzzsupport::ScratchContent content;
  TestEnvironment environment{320, 240, content.folder()};
  std::wstring init = content.write("gui.txt", INIT_FILE);
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GuiPlay play;
  uint8_t steering[2];
  const size_t skipped = fuzzsupport::takeSteering(data, size, steering, sizeof steering);
  const std::vector<std::string> pieces = fuzzsupport::cut(data + skipped, size - skipped, PIECE_COUNT);
  for (size_t i = 0; i < PIECE_COUNT; ++i) play.content.write(PIECES[i], pieces[i]);

  TestEnvironment& environment = play.environment;
  Game& game = environment.game();
  GuiScreenBuilder::build(game, *environment.graphics().getGUITextureManager(), parseGui(play.init));
  // The left button clicks what is under the mouse; no handler is registered, so nothing follows.
  environment.input().keys[KeyCodes::LEFT_BUTTON] = (steering[0] & 1) != 0;
  environment.input().mouse = {steering[0] * 2 - 128, steering[1] * 2 - 128};
  for (const GameState state : {GS_MAIN_MENU, GS_CONTROLS_MENU, GS_ABOUT_MENU, GS_PAUSED, GS_OBJECTIVE}) {
    environment.state().setCurrentState(state);
    environment.step();
  }
  return 0;
}
