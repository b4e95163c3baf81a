// The entry point: answers the command line, finds the content, builds the game from its data
// files, plays, cleans up.
#include <cstdlib>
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
#include "game/program/VexmoorProgram.h"
#include "game/replay/CrashReplay.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayRecorder.h"
#include "game/program/ReplayRun.h"
#include "game/program/ReplayViewer.h"
#include "game/save/SettingsFile.h"
#include "platform/SdlInputStateSource.h"
#include "platform/SdlOS.h"
#include "platform/SdlTimer.h"

namespace {
constexpr const char* USAGE =
    "Usage: vexmoor [--version | --help | [--level NAME] [--watch] | --replay FILE [--verify]]\n"
    "Plays Vexmoor, a top-down action game on a fog-covered moor.\n"
    "--level NAME starts straight into the level of that name or level file; F5 reloads the\n"
    "running level from its files, and --watch does so whenever one of them is saved.\n"
    "Every level played is recorded in the data folder's replays/; F9 keeps a copy.\n"
    "--replay FILE plays a recorded level again in the window, at the pace it was recorded, with\n"
    "\"Replay\" on the screen: your pause key holds it and resumes, holding Right fast-forwards,\n"
    "Escape (or closing the window) stops it; then, or at its end, it prints its verdict and ends.\n"
    "With --verify it plays headless at full speed. The verdict: exit 0 played exactly as recorded\n"
    "(so far, when stopped); 1 where it differs; 2 for a file it cannot play.\n"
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
  std::optional<std::string> replay;
  bool verify = false;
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
    } else if (argument == "--replay" && i + 1 < argc && !options.replay) {
      options.replay = argv[++i];
    } else if (argument == "--verify" && !options.verify) {
      options.verify = true;
    } else {
      unexpected = i;
    }
  }
  // A replay is played alone; --verify needs one.
  const bool replayAlone = !options.replay || (!options.level && !options.watch);
  if (unexpected == 0 && (!replayAlone || (options.verify && !options.replay))) unexpected = argc - 1;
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
  const uint32_t levels = states.getLevels().size();
  uint32_t index = states.getLevels().find(wanted);
  for (uint32_t i = 0; i < levels && index == levels; ++i) {
    if (states.getLevels().at(i).file == wanted) index = i;
  }
  std::error_code error;
  if (index == levels && std::filesystem::is_regular_file(level, error)) states.getLevels().add({wanted, wanted, {}});
  if (index >= states.getLevels().size()) {
    Log::problem(level, "no level of that name or level file; the game starts at the menu");
    return;
  }
  states.loadLevel(game, index);
}

// Plays the replay: in the window, paced and watched, or verified headless; the exit code: 0
// played exactly as recorded (so far, when the watcher stopped it), 1 not, 2 not playable here.
int playReplay(Game& game, VexmoorSession& session, ReplayPlayback& playback, const std::string& file, bool verify) {
  ReplayRun run(game, session, playback);
  if (const std::optional<std::string> wrong = run.start()) {
    Log::problem(file, *wrong);
    return 2;
  }
  bool stopped = false;
  if (verify) {
    run.playAll();
  } else {
    // The watcher's own pause key, as their settings bind it; their settings are not written.
    SettingsFile watcher;
    watcher.load(SettingsFile::defaultPath(), Settings{});
    ReplayViewer viewer(game, playback, std::make_unique<SdlInputStateSource>(), watcher.values().keys,
                        SdlTimer::systemClock(), SdlTimer::systemSleeper());
    viewer.play();
    stopped = viewer.wasStopped();
  }
  const ReplayRun::Verdict verdict = run.verdict(stopped);
  std::cout << verdict.line;
  // Played against other content than the installed game's (a level designer's folder, the source
  // tree's): said, so a verdict is never read as the installed game's.
  std::error_code error;
  if (!ContentFolder::playsInstalled(SdlOS::executableFolder())) {
    std::cout << " (content: " << std::filesystem::current_path(error).string() << ")";
  }
  std::cout << "\n";
  return verdict.exitCode;
}
}  // namespace

int main(int argc, char** argv) {
  PlayOptions options;
  if (const std::optional<int> exitCode = answerCommandLine(argc, argv, options)) return *exitCode;
  Replay replay;
  if (options.replay) {
    if (const std::optional<std::string> wrong = ReplayReader::read(*options.replay, replay)) {
      Log::problem(*options.replay, *wrong);
      return 2;
    }
    // Headless: no window shows, nothing is heard, and no display is needed.
    if (options.verify) {
      for (const char* variable : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) ::setenv(variable, "dummy", 1);
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
    }
  }
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION),
                            ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR))) {
    return 1;
  }
  if (!VexmoorDataLoader::checkGameConfiguration(ContentFiles::CONFIGURATION)) return 1;

  VexmoorProgram program;
  VexmoorSession& session = program.getSession();
  std::unique_ptr<ReplayPlayback> playback;
  if (options.replay) playback = std::make_unique<ReplayPlayback>(std::move(replay), program.game(), session.getBotFactory());
  if (!program.start(options.watch, playback.get())) return 1;
  Game& game = program.game();
  if (playback) return playReplay(game, session, *playback, *options.replay, options.verify);
  const std::string dataFolder = SdlOS::userDataFolder("vexmoor");
  if (!dataFolder.empty()) session.getRecorder().setFolder(std::filesystem::path(dataFolder) / "replays");
  session.getRecorder().setGameVersion(VEXMOOR_VERSION);
  const CrashReplay crashReplay(session.getRecorder());
  if (options.level) {
    session.getProgress().setKeeping(false);
    startLevel(game, *options.level);
  }
  game.runGameLoop();
  return 0;
}
