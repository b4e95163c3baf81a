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
  if (GameGraphics* graphics = play.getGraphics()) loadColors(*graphics, configuration);
  auto generator = std::make_unique<VexmoorTextGenerator>(play, session.getBotFactory());
  generator->initText();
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
  viewport.setViewportWidth(configuration.screenWidth - configuration.viewportOffsetX);
  viewport.setViewportHeight(configuration.screenHeight - configuration.viewportOffsetY);
  viewport.setViewportOffsetX(configuration.viewportOffsetX);
  viewport.setViewportOffsetY(configuration.viewportOffsetY);
}

void VexmoorDataLoader::loadLevelList(PlayContext& play, std::wstring levelListFileName) {
  // The registration order is the order the levels are played in.
  for (const LevelListEntry& level : parseLevelList(levelListFileName)) {
    play.getStateManager()->addLevel(level.name, level.file, level.key);
  }
}

void VexmoorDataLoader::loadGUI(PlayContext& play, std::wstring initFileName) {
  GuiScreenBuilder::build(play, *play.getGraphics()->getGUITextureManager(), parseGui(initFileName));
}

void VexmoorDataLoader::loadCursor(PlayContext& play, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addCursor(play, textures, parseCursor(fileName));
}

void VexmoorDataLoader::loadMainMenu(PlayContext& play, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addMainMenu(play, textures, parseMainMenu(fileName));
}

void VexmoorDataLoader::loadControlsScreen(PlayContext& play, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addControlsScreen(play, textures, parseControlsScreen(fileName));
}

void VexmoorDataLoader::loadAboutScreen(PlayContext& play, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addAboutScreen(play, textures, parseAboutScreen(fileName));
}

void VexmoorDataLoader::loadInGameScreen(GameGUI& gui) { GuiScreenBuilder::addInGameScreen(gui); }

void VexmoorDataLoader::loadPauseScreens(PlayContext& play, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addPauseScreens(play, textures, parsePauseScreen(fileName), parseEndScreen(fileName));
}

void VexmoorDataLoader::loadObjectiveScreen(PlayContext& play, TextureManager&, std::wstring fileName) {
  GuiScreenBuilder::addObjectiveScreen(play, parseObjectivePlacement(fileName));
}

std::unique_ptr<Level> VexmoorDataLoader::loadWorld(PlayContext& play, uint32_t index,
                                                    const std::wstring& levelInitFileName) {
  LevelData level = parseLevel(levelInitFileName);
  objectiveTexts = std::move(level.objectiveTexts);
  sourceFiles = level.sourceFiles();
  ++levelsLoaded;
  // What play may show of the GUI is made now, not in a frame of play: the guide's arrows and the
  // images whose decoding the start put off (the pause and game-over screens among them).
  if (GameGraphics* graphics = play.getGraphics()) {
    TextureManager& guiTextures = *graphics->getGUITextureManager();
    guideArrows.load(guiTextures);
    threatArrows.load(guiTextures);
    guiTextures.decodeDeferred();
  }
  const Settings::Difficulty difficulty = session.takeNextDifficulty();
  session.getRecorder().beginLevel(play, level, levelInitFileName, static_cast<int32_t>(difficulty));
  std::unique_ptr<Level> built = levelBuilder.build(play, index, level, difficulty, session.getScriptJournal());
  session.noteLevelStart(difficulty);
  return built;
}

void VexmoorDataLoader::unloadWorld(Level& level) {
  session.getRecorder().endLevel(level);
  invincibilityLost = level.getSprites().getPlayer().isInvincible();
  levelBuilder.takeBack(level);
}

void VexmoorDataLoader::loadTiledLayer(Level& level, TextureManager& textures, std::wstring fileName) {
  LevelBuilder::addTiledLayer(level, textures, parseTiledLayer(fileName));
}

std::vector<Tile> VexmoorDataLoader::loadTileTextures(TextureManager& textures, std::wstring textureFileName,
                                                      std::wstring collidableFileName) {
  return LevelBuilder::loadTiles(textures, parseTileSet(textureFileName, collidableFileName));
}

void VexmoorDataLoader::loadFogOfWar(Level& level, TextureManager& textures, int32_t numColumns, int32_t numRows,
                                     std::wstring imagePath) {
  LevelBuilder::addFogOfWar(level, textures, numColumns, numRows, imagePath);
}

void VexmoorDataLoader::loadPlayer(Level& level, TextureManager& textures, std::wstring fileName) {
  LevelBuilder::setUpPlayer(level, textures, parsePlayer(fileName));
}

void VexmoorDataLoader::loadBots(Level& level, TextureManager& textures, std::wstring fileName) {
  levelBuilder.addBots(level, textures, parseBotPlacements(fileName));
}

void VexmoorDataLoader::loadEvents(Level& level, TextureManager& textures, std::wstring fileName) {
  LevelBuilder::addEvents(level, textures, parseEventTileImage(fileName));
}
