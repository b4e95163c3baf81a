#include "game/program/VexmoorProgram.h"

#include <memory>

#include "app/SdlBackends.h"
#include "data/GameConfiguration.h"
#include "game/content/ContentFiles.h"
#include "game/screens/SessionKeys.h"
#include "game/replay/RecordingInputSource.h"
#include "game/replay/ReplayInputSource.h"
#include "game/replay/ReplayPlayback.h"
#include "graphics/GameGraphics.h"
#include "graphics/TextureManager.h"
#include "gui/GameGUI.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/SdlInputStateSource.h"
#include "platform/SdlTimer.h"

namespace {
VexmoorSession& installSession(Game& game) {
  auto session = std::make_unique<VexmoorSession>();
  VexmoorSession& installed = *session;
  game.setSession(std::move(session));
  return installed;
}
}  // namespace

VexmoorProgram::VexmoorProgram()
    : session(installSession(theGame)),
      dataLoader(session),
      levelReload(theGame, dataLoader, session.getBotFactory()),
      commands(theGame, session, levelReload),
      buttonHandler(theGame, session, commands),
      keyHandler(theGame, session, commands),
      callbacks(theGame, session, dataLoader) {
  keyHandler.setLevelReload(&levelReload);
  theGame.setDataLoader(&dataLoader);
  theGame.setCommandStep(&commands);
}

bool VexmoorProgram::start(bool watchLevel, ReplayPlayback* playback) {
  levelReload.setWatching(watchLevel);
  // The platform is chosen here, where the program starts: SDL's window, renderer, input and timer.
  GameConfiguration configuration = parseGameConfiguration(ContentFiles::CONFIGURATION);
  // The player's settings over the game's own: the configuration says full screen only until the
  // player has chosen.
  Settings defaults;
  defaults.fullScreen = configuration.fullscreen;
  std::unique_ptr<InputStateSource> input;
  std::unique_ptr<GameTimer> timer;
  if (playback) {
    const Replay::Header& recorded = playback->getReplay().header;
    defaults.difficulty = static_cast<Settings::Difficulty>(recorded.difficulty);
    for (size_t action = 0; action < Replay::ACTIONS; ++action) {
      const auto& keys = recorded.keys[action];
      defaults.keys.setKeys(static_cast<KeyBindings::Action>(action), {keys[0], keys[1]});
    }
    session.getSettings().load("", defaults);
    input = std::make_unique<ReplayInputSource>(*playback);
    timer = std::make_unique<SdlTimer>([playback] { return playback->now(); }, [](uint32_t) {});
  } else {
    session.getSettings().load(SettingsFile::defaultPath(), defaults);
    session.getProgress().load(ProgressFile::defaultPath());
    input = std::make_unique<RecordingInputSource>(std::make_unique<SdlInputStateSource>(), session.getRecorder());
  }
  configuration.fullscreen = session.getSettings().values().fullScreen;
  SdlBackends::install(theGame, configuration, WindowArguments{}, std::move(input), std::move(timer));
  // No window (no display, no video driver): nothing to play in, and the reason is on stderr.
  if (!theGame.getOS()->hasWindow()) return false;
  dataLoader.loadGame(theGame, configuration);
  dataLoader.loadLevelList(theGame, ContentFiles::LEVEL_LIST);
  // The first frame draws only the main menu, whose images are decoded as it draws them: the other
  // screens' images wait until they are first drawn or the first level loads. Their ids keep the
  // order they are loaded in.
  TextureManager& guiTextures = *theGame.getGraphics()->getGUITextureManager();
  guiTextures.setDecodingDeferred(true);
  dataLoader.loadGUI(theGame, ContentFiles::GUI);
  guiTextures.setDecodingDeferred(false);
  theGame.getGUI()->registerButtonEventHandler(&buttonHandler);
  theGame.getInput()->registerKeyHandler(&keyHandler);
  theGame.initAudio(ContentFiles::MUSIC_WAVE_BANK, ContentFiles::MUSIC_CUE_TABLE, ContentFiles::EFFECTS_WAVE_BANK,
                    ContentFiles::EFFECTS_CUE_TABLE);
  SessionKeys::applySound(theGame, session.getSettings());
  callbacks.install();
  theGame.setInitCallback([this](Game&) { callbacks.init(); });
  theGame.setFrameCallback([this](Game&) { callbacks.update(); });
  return true;
}
