/*
 * Loads the game's content for the session: colors, text generator, viewport and chat lines at
 * start, then the level list, the GUI screens and each level's world. loadWorld parses a level,
 * keeps its objective texts and source files, counts the load and prepares GUI images play may
 * need. It then builds the level with the session's next difficulty, between the recorder's
 * beginLevel and the session's level-start note. unloadWorld ends the recording, notes the
 * player's invincibility flag and returns the bots through the builder, which shares the session's
 * bot factory.
 */
#include "game/content/VexmoorDataLoader.h"

#include <memory>
#include <utility>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/LevelList.h"
#include "data/WideText.h"
#include "data/ScreenData.h"
#include "game/content/ContentFiles.h"
#include "game/content/GuiScreenBuilder.h"
#include "game/content/VexmoorSession.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/GameGraphics.h"
#include "graphics/TextureManager.h"
#include "gui/GameGUI.h"
#include "text/GameText.h"
#include "world/Level.h"

VexmoorDataLoader::VexmoorDataLoader(VexmoorSession& playSession)
    : session(playSession), levelBuilder(playSession.getBotFactory()) {}

bool VexmoorDataLoader::checkGameConfiguration(const std::wstring& initFileName) {
  return isUsableGameConfiguration(initFileName);
}

void VexmoorDataLoader::loadGame(PlayContext& play, const GameConfiguration& configuration) {
  // Colors are set only when there is a graphics object.
  if (GameGraphics* graphics = play.getGraphics()) loadColors(*graphics, configuration);
  auto generator = std::make_unique<VexmoorTextGenerator>(play, session.getBotFactory());
  generator->initText();
  // The dialog is taken before the generator is handed to the text object, which then owns it;
  // chat lines load into it last.
  Dialog& dialog = generator->getDialog();
  play.getText()->setTextGenerator(std::move(generator));
  loadViewport(play.getViewport(), configuration);
  dialog.loadChatLines(play, ContentFiles::CHAT_LINES);
}

void VexmoorDataLoader::loadColors(GameGraphics& graphics, const GameConfiguration& configuration) {
  graphics.setFontColor(configuration.fontColour);
  graphics.setColorKey(configuration.colourKey);
}

void VexmoorDataLoader::loadViewport(Viewport& viewport, const GameConfiguration& configuration) {
  // The viewport is the screen less its offset: a 1024-wide screen with offset 24 gives a
  // 1000-wide viewport.
  viewport.setViewportWidth(configuration.screenWidth - configuration.viewportOffsetX);
  viewport.setViewportHeight(configuration.screenHeight - configuration.viewportOffsetY);
  viewport.setViewportOffsetX(configuration.viewportOffsetX);
  viewport.setViewportOffsetY(configuration.viewportOffsetY);
}

void VexmoorDataLoader::loadLevelList(PlayContext& play, std::wstring levelListFileName) {
  // The registration order is the order the levels are played in.
  for (LevelListEntry& level : parseLevelList(levelListFileName)) play.getStateManager()->getLevels().add(std::move(level));
}

void VexmoorDataLoader::loadGUI(PlayContext& play, std::wstring initFileName) {
  GuiScreenBuilder::build(play, *play.getGraphics()->getGUITextureManager(), parseGui(initFileName));
}








std::unique_ptr<Level> VexmoorDataLoader::loadWorld(PlayContext& play, uint32_t index,
                                                    const std::wstring& levelInitFileName) {
  LevelData level = parseLevel(levelInitFileName);
  objectiveTexts = std::move(level.objectiveTexts);
  sourceFiles = level.sourceFiles();
  // The count lets a watcher tell that the source files now belong to another load.
  ++levelsLoaded;
  // What play may show of the GUI is made now, not in a frame of play: the guide's arrows and the
  // images whose decoding the start put off (the pause and game-over screens among them).
  if (GameGraphics* graphics = play.getGraphics()) {
    TextureManager& guiTextures = *graphics->getGUITextureManager();
    guideArrows.load(guiTextures);
    threatArrows.load(guiTextures);
    guiTextures.decodeDeferred();
  }
  // Taken before recording starts, so the recorder and the built level see the same difficulty.
  const Settings::Difficulty difficulty = session.takeNextDifficulty();
  session.getRecorder().beginLevel(play, level, levelInitFileName, static_cast<int32_t>(difficulty));
  std::unique_ptr<Level> built = levelBuilder.build(play, index, level, difficulty, session.getScriptJournal());
  session.noteLevelStart(difficulty);
  return built;
}

void VexmoorDataLoader::unloadWorld(Level& level) {
  session.getRecorder().endLevel(level);
  // Read before takeBack, which unloads the sprites.
  invincibilityLost = level.getSprites().getPlayer().isInvincible();
  levelBuilder.takeBack(level);
}






