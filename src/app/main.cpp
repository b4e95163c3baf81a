// The entry point: answers the command line, finds the content, builds the game from its data
// files, plays, cleans up.
#include <iostream>
#include <optional>
#include <string_view>

#include "app/ContentFolder.h"
#include "app/Game.h"
#include "app/SdlBackends.h"
#include "data/GameConfiguration.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "game/content/VexmoorSession.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/hud/FrameCallbacks.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "gui/GameGUI.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "platform/GameInput.h"
#include "platform/SdlOS.h"

namespace {
constexpr const char* USAGE =
    "Usage: vexmoor [--version | --help]\n"
    "Plays Vexmoor, a top-down action game on a fog-covered moor.\n"
    "Keys: W A S D walk, mouse aims, click shoots, R reloads, Space summons a helper,\n"
    "Tab or Escape pauses, M mutes, - and = set the volume, F11 or Alt+Enter full screen,\n"
    "F12 screenshot. A gamepad plays the whole game too.\n"
    "The content is read from the working directory when it holds data/VexmoorGameInit.txt,\n"
    "otherwise from share/vexmoor beside the program's folder, otherwise from the source tree.\n";

// The exit code when the command line asks for something other than a game; nothing to play it.
std::optional<int> answerCommandLine(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  const bool known = option == "--version" || option == "--help";
  if (argc == 2 && known) {
    if (option == "--version") std::cout << "vexmoor " << VEXMOOR_VERSION << "\n";
    else std::cout << USAGE;
    return 0;
  }
  // The one line is the diagnostic; the help that follows is ordinary output.
  Log::problem("vexmoor", std::string("unexpected argument ") + argv[known ? 2 : 1]);
  std::cout << USAGE;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> exitCode = answerCommandLine(argc, argv)) return *exitCode;
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION),
                            ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR))) {
    return 1;
  }
  if (!VexmoorDataLoader::checkGameConfiguration(ContentFiles::CONFIGURATION)) return 1;

  // The game releases its audio and platform services, then its level, its subsystems and the
  // session, when it goes; what refers to it is made after it and goes before it.
  Game game;
  auto newSession = std::make_unique<VexmoorSession>();
  VexmoorSession& session = *newSession;
  game.setSession(std::move(newSession));
  // The game's own loader, handlers and frame callbacks.
  VexmoorDataLoader dataLoader(session);
  VexmoorButtonEventHandler buttonHandler(game);
  VexmoorKeyEventHandler keyHandler(game, session.getBotFactory());
  FrameCallbacks callbacks(game, session.getBotFactory());
  game.setDataLoader(&dataLoader);
  // The platform is chosen here, where the program starts: SDL's window, renderer, input and timer.
  const GameConfiguration configuration = parseGameConfiguration(ContentFiles::CONFIGURATION);
  SdlBackends::install(game, configuration, WindowArguments{});
  // No window (no display, no video driver): nothing to play in, and the reason is on stderr.
  if (!game.getOS()->hasWindow()) return 1;
  dataLoader.loadGame(game, configuration);
  dataLoader.loadLevelList(game, ContentFiles::LEVEL_LIST);
  dataLoader.loadGUI(game, ContentFiles::GUI);
  game.getGUI()->registerButtonEventHandler(&buttonHandler);
  game.getInput()->registerKeyHandler(&keyHandler);
  game.initAudio(ContentFiles::MUSIC_WAVE_BANK, ContentFiles::MUSIC_CUE_TABLE, ContentFiles::EFFECTS_WAVE_BANK,
                 ContentFiles::EFFECTS_CUE_TABLE);
  callbacks.install();
  game.runGameLoop();
  return 0;
}
