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
#include "data/LevelData.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/content/VexmoorProgram.h"
#include "game/replay/CrashReplay.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/GameInput.h"
#include "world/Level.h"
#include "platform/SdlOS.h"

namespace {
constexpr const char* USAGE =
    "Usage: vexmoor [--version | --help | [--level NAME] [--watch] | --replay FILE [--verify]]\n"
    "Plays Vexmoor, a top-down action game on a fog-covered moor.\n"
    "--level NAME starts straight into the level of that name or level file; F5 reloads the\n"
    "running level from its files, and --watch does so whenever one of them is saved.\n"
    "Every level played is recorded in the data folder's replays/; F9 keeps a copy.\n"
    "--replay FILE plays a recorded level again; with --verify, headless at full speed, checking\n"
    "that it plays exactly as recorded (exit 0; 1 where it differs; 2 for a file it cannot play).\n"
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

// Builds the recorded level as it was built when recording began: a designer's reload is made
// again from a load with the player's state and objectives of the moment; the replay's random
// numbers and script runs take over right before the recorded build. The one line naming what
// does not match when the level is not this content's.
std::optional<std::string> buildRecordedLevel(Game& game, VexmoorSession& session, ReplayPlayback& playback) {
  const Replay& replay = playback.getReplay();
  GameStateManager& states = *game.getStateManager();
  const uint32_t index = replay.header.levelIndex;
  const std::wstring levelFile = WideText::widen(replay.header.levelFile);
  if (index >= states.getNumberOfLevels() || states.getLevelFile(index) != levelFile) {
    return "recorded in level " + std::to_string(index + 1) + " (" + replay.header.levelFile +
           "), which this content's level list does not have there";
  }
  if (ReplayRecorder::contentHash(parseLevel(levelFile), index) != replay.header.contentHash) {
    return "recorded from other content: the files of " + replay.header.levelFile + " differ";
  }
  if (replay.header.reloaded) {
    states.loadLevel(game, index);
    Level& level = *game.getLevel();
    const Replay::Kept& kept = replay.header.kept;
    SpriteProperties& player = level.getSprites().getPlayer().getProperties();
    player.setPosition(kept.x, kept.y);
    player.hitPoints = kept.hitPoints;
    player.ammoInClip = kept.ammoInClip;
    player.ammoReserve = kept.ammoReserve;
    TileEventScript& script = level.getTileEvents();
    while (script.getEventCounter() < kept.objectivesReached) script.runScript(level.getScriptFile());
  }
  playback.arm();
  session.setScriptJournal(&playback);
  if (!replay.header.reloaded) {
    states.loadLevel(game, index);
    return std::nullopt;
  }
  // Reloaded in the state it was in then, which the recording's first frame found it in.
  states.setCurrentState(static_cast<GameState>(replay.start.state));
  states.reloadLevel(game);
  // The reload came from the key handler: the rest of its frame's logic ran before the recording's
  // first frame.
  game.processGameLogic();
  return std::nullopt;
}

// Plays the replay's frames; the exit code: 0 played exactly as recorded, 1 not, 2 not playable here.
int playReplay(Game& game, VexmoorSession& session, ReplayPlayback& playback, const std::string& file) {
  if (const std::optional<std::string> wrong = buildRecordedLevel(game, session, playback)) {
    Log::problem(file, *wrong);
    return 2;
  }
  // The keys held when the recording began are held already: their first frame is behind them.
  game.getInput()->updateKeyStates();
  game.startLoop();
  GameStateManager& states = *game.getStateManager();
  while (states.isAppActive() && !playback.finished()) game.runFrame();
  const size_t recorded = playback.getReplay().frames.size();
  if (const std::optional<std::string>& mismatch = playback.getMismatch()) {
    std::cout << "replay differs: " << *mismatch << "\n";
    return 1;
  }
  if (!playback.finished()) {
    std::cout << "replay differs: the game ended at frame " << playback.framesPlayed() << " of " << recorded << "\n";
    return 1;
  }
  std::cout << "replay verified: " << recorded << " frames\n";
  return 0;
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
  if (!program.start(options.watch, playback.get(), options.verify)) return 1;
  Game& game = program.game();
  if (playback) {
    game.setDrawing(!options.verify);
    return playReplay(game, session, *playback, *options.replay);
  }
  const std::string dataFolder = SdlOS::userDataFolder("vexmoor");
  if (!dataFolder.empty()) session.getRecorder().setFolder(std::filesystem::path(dataFolder) / "replays");
  session.getRecorder().setGameVersion(VEXMOOR_VERSION);
  const CrashReplay crashReplay(session.getRecorder());
  if (options.level) startLevel(game, *options.level);
  game.runGameLoop();
  return 0;
}
