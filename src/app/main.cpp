// The entry point: answers the command line, finds the content, builds the game from its data
// files, plays, cleans up.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/ContentFolder.h"
#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/content/VexmoorProgram.h"
#include "platform/SdlOS.h"

namespace {
constexpr const char* USAGE =
    "Usage: vexmoor [--version | --help | [--level NAME] [--watch]]\n"
    "Plays Vexmoor, a top-down action game on a fog-covered moor.\n"
    "--level NAME starts straight into the level of that name or level file; F5 reloads the\n"
    "running level from its files, and --watch does so whenever one of them is saved.\n"
    "Keys: W A S D walk, mouse aims, click shoots, R reloads, Space summons a helper,\n"
    "Tab or Escape pauses, M mutes, - and = set the volume, F11 or Alt+Enter full screen,\n"
    "F12 screenshot (the defaults: Options, Key bindings changes them). A gamepad plays the\n"
    "whole game too.\n"
    "The content is read from the working directory when it holds data/VexmoorGameInit.txt,\n"
    "otherwise from share/vexmoor beside the program's folder, otherwise from the source tree.\n";

// What the command line asks of a game: a level to start in, and whether to watch its files.
struct PlayOptions {
  std::optional<std::string> level;
  bool watch = false;
};

// The exit code when the command line asks for something other than a game; nothing to play it.
std::optional<int> answerCommandLine(int argc, char** argv, PlayOptions& options) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  const bool known = option == "--version" || option == "--help";
  if (argc == 2 && known) {
    if (option == "--version") std::cout << "vexmoor " << VEXMOOR_VERSION << "\n";
    else std::cout << USAGE;
    return 0;
  }
  int unexpected = known ? 2 : 0;
  for (int i = 1; i < argc && unexpected == 0; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--watch" && !options.watch) {
      options.watch = true;
    } else if (argument == "--level" && i + 1 < argc && !options.level) {
      options.level = argv[++i];
    } else {
      unexpected = i;
    }
  }
  if (unexpected == 0) return std::nullopt;
  // The one line is the diagnostic; the help that follows is ordinary output.
  Log::problem("vexmoor", std::string("unexpected argument ") + argv[unexpected]);
  std::cout << USAGE;
  return 2;
}

// Starts the level of that name, or of that level file (registered when the list lacks it).
void startLevel(Game& game, const std::string& level) {
  GameStateManager& states = *game.getStateManager();
  const std::wstring wanted = WideText::widen(level);
  const uint32_t levels = states.getNumberOfLevels();
  uint32_t index = states.findLevel(wanted);
  for (uint32_t i = 0; i < levels && index == levels; ++i) {
    if (states.getLevelFile(i) == wanted) index = i;
  }
  std::error_code error;
  if (index == levels && std::filesystem::is_regular_file(level, error)) states.addLevel(wanted, wanted);
  if (index >= states.getNumberOfLevels()) {
    Log::problem(level, "no level of that name or level file; the game starts at the menu");
    return;
  }
  states.loadLevel(game, index);
}
}  // namespace

int main(int argc, char** argv) {
  PlayOptions options;
  if (const std::optional<int> exitCode = answerCommandLine(argc, argv, options)) return *exitCode;
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION),
                            ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR))) {
    return 1;
  }
  if (!VexmoorDataLoader::checkGameConfiguration(ContentFiles::CONFIGURATION)) return 1;

  VexmoorProgram program;
  if (!program.start(options.watch)) return 1;
  Game& game = program.game();
  if (options.level) startLevel(game, *options.level);
  game.runGameLoop();
  return 0;
}
