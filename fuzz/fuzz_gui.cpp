// The GUI screens: the input cut into the cursor, main menu, controls, about, pause and objective
// files, built into a game and each screen drawn with the mouse where the input's first bytes say.
#include "FuzzSupport.h"
#include "app/GameStateManager.h"
#include "platform/GameInput.h"
#include "platform/KeyCodes.h"
#include "data/ScreenData.h"
#include "game/GuiScreenBuilder.h"
#include "graphics/GameGraphics.h"
#include "gui/GameGUI.h"
#include "support/HeadlessGame.h"

namespace {
const char* const INIT_FILE =
    "CURSOR_INIT_FILE:cursor.txt\nMAIN_MENU_INIT_FILE:main.txt\nCONTROLS_INIT_FILE:controls.txt\n"
    "ABOUT_INIT_FILE:about.txt\nPAUSE_INIT_FILE:pause.txt\nCOMMAND_INIT_FILE:objective.txt\n";
const char* const PIECES[] = {"cursor.txt", "main.txt", "controls.txt", "about.txt", "pause.txt", "objective.txt"};
constexpr size_t PIECE_COUNT = std::size(PIECES);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content{fuzzsupport::ScratchContent::WorkingDirectory::ENTER};
  static const std::wstring init = content.write("gui.txt", INIT_FILE);
  uint8_t steering[2] = {};
  for (size_t i = 0; i < sizeof steering && i < size; ++i) steering[i] = data[i];
  const size_t skipped = std::min(size, sizeof steering);
  const std::vector<std::string> pieces = fuzzsupport::cut(data + skipped, size - skipped, PIECE_COUNT);
  for (size_t i = 0; i < PIECE_COUNT; ++i) content.write(PIECES[i], pieces[i]);

  // One game for all inputs: each build replaces every screen and the cursor of the one before.
  static HeadlessGame headless{320, 240};
  Game& game = headless.game;
  GuiScreenBuilder::build(game, *game.getGraphics()->getGUITextureManager(), parseGui(init));
  headless.input->mouse = {steering[0] * 2 - 128, steering[1] * 2 - 128};
  headless.input->keys[KeyCodes::LEFT_BUTTON] = (steering[0] & 1) != 0;  // the left button: a click on what is under it
  for (const GameState state : {GS_MAIN_MENU, GS_CONTROLS_MENU, GS_ABOUT_MENU, GS_PAUSED, GS_OBJECTIVE}) {
    game.getStateManager()->setCurrentState(state);
    game.getInput()->processInput(game);
    game.processGameLogic();
    game.renderFrame();
  }
  return 0;
}
