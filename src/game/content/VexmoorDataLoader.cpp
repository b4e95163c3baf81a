#include "game/content/VexmoorDataLoader.h"

#include <memory>
#include <utility>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/LevelList.h"
#include "data/WideText.h"
#include "data/ScreenData.h"
#include "game/content/ContentFiles.h"
#include "game/content/GuiScreenBuilder.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/SdlGraphics.h"
#include "gui/GameGUI.h"
#include "platform/SdlInput.h"
#include "platform/SdlOS.h"
#include "platform/SdlTimer.h"
#include "text/GameText.h"

bool VexmoorDataLoader::checkGameConfiguration(const std::wstring& initFileName) {
  return isUsableGameConfiguration(initFileName);
}

void VexmoorDataLoader::loadGame(Game& game, std::wstring initFileName) {
  const GameConfiguration configuration = parseGameConfiguration(initFileName);
  const int32_t width = configuration.screenWidth;
  const int32_t height = configuration.screenHeight;
  auto os = std::make_unique<SdlOS>(windowArguments, configuration.fullscreen, configuration.title, width, height, game);
  if (!configuration.windowIconPath.empty()) os->setWindowIcon(WideText::narrow(configuration.windowIconPath));

  // Opened before the renderer starts, so its start-up messages are kept too. An installed game's
  // content folder is read-only: the file then goes to the player's own data folder.
  game.getText()->initDebugFile("DebugOutput.txt", [] { return SdlOS::userDataFolder("vexmoor"); });
  auto graphics = std::make_unique<SdlGraphics>(game);
  graphics->initGraphicsLists(width, height);
  graphics->initGraphics(os->getWindowHandle());
  graphics->initTextFont(configuration.textFontSize);
  loadColors(*graphics, configuration);

  auto input = std::make_unique<SdlInput>();
  auto timer = std::make_unique<SdlTimer>();
  game.setPlatformServices(std::move(graphics), std::move(input), std::move(os), std::move(timer));

  auto generator = std::make_unique<VexmoorTextGenerator>();
  generator->initText(game);
  Dialog& dialog = generator->getDialog();
  game.getText()->setTextGenerator(std::move(generator));
  loadViewport(*game.getGUI(), configuration);
  dialog.loadChatLines(game, ContentFiles::CHAT_LINES);
}

void VexmoorDataLoader::loadColors(GameGraphics& graphics, const GameConfiguration& configuration) {
  const GameConfiguration::Colour& font = configuration.fontColour;
  const GameConfiguration::Colour& key = configuration.colourKey;
  graphics.setFontColor(font.red, font.green, font.blue);
  graphics.setColorKey(key.red, key.green, key.blue);
}

void VexmoorDataLoader::loadViewport(GameGUI& gui, const GameConfiguration& configuration) {
  Viewport& viewport = gui.getViewport();
  viewport.setViewportWidth(configuration.screenWidth - configuration.viewportOffsetX);
  viewport.setViewportHeight(configuration.screenHeight - configuration.viewportOffsetY);
  viewport.setViewportOffsetX(configuration.viewportOffsetX);
  viewport.setViewportOffsetY(configuration.viewportOffsetY);
}

void VexmoorDataLoader::loadLevelList(Game& game, std::wstring levelListFileName) {
  // The registration order is the order the levels are played in.
  for (const LevelListEntry& level : parseLevelList(levelListFileName)) {
    game.getStateManager()->addLevel(level.name, level.file);
  }
}

void VexmoorDataLoader::loadGUI(Game& game, std::wstring initFileName) {
  GuiScreenBuilder::build(game, *game.getGraphics()->getGUITextureManager(), parseGui(initFileName));
}

void VexmoorDataLoader::loadCursor(Game& game, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addCursor(game, textures, parseCursor(fileName));
}

void VexmoorDataLoader::loadMainMenu(Game& game, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addMainMenu(game, textures, parseMainMenu(fileName));
}

void VexmoorDataLoader::loadControlsScreen(Game& game, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addControlsScreen(game, textures, parseControlsScreen(fileName));
}

void VexmoorDataLoader::loadAboutScreen(Game& game, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addAboutScreen(game, textures, parseAboutScreen(fileName));
}

void VexmoorDataLoader::loadInGameScreen(GameGUI& gui) { GuiScreenBuilder::addInGameScreen(gui); }

void VexmoorDataLoader::loadPauseScreens(Game& game, TextureManager& textures, std::wstring fileName) {
  GuiScreenBuilder::addPauseScreens(game, textures, parsePauseScreen(fileName));
}

void VexmoorDataLoader::loadObjectiveScreen(Game& game, TextureManager&, std::wstring fileName) {
  GuiScreenBuilder::addObjectiveScreen(game, parseObjectivePlacement(fileName));
}

void VexmoorDataLoader::loadWorld(Game& game, std::wstring levelInitFileName) {
  LevelData level = parseLevel(levelInitFileName);
  objectiveTexts = std::move(level.objectiveTexts);
  ++levelsLoaded;
  levelBuilder.build(game, level);
}

void VexmoorDataLoader::loadTiledLayer(Game& game, std::wstring fileName) {
  levelBuilder.addTiledLayer(game, parseTiledLayer(fileName));
}

std::vector<Tile> VexmoorDataLoader::loadTileTextures(Game& game, std::wstring textureFileName,
                                                      std::wstring collidableFileName) {
  return LevelBuilder::loadTiles(game, parseTileSet(textureFileName, collidableFileName));
}

void VexmoorDataLoader::loadFogOfWar(Game& game, int32_t numColumns, int32_t numRows, std::wstring imagePath) {
  LevelBuilder::addFogOfWar(game, numColumns, numRows, imagePath);
}

void VexmoorDataLoader::loadPlayer(Game& game, std::wstring fileName) { levelBuilder.setUpPlayer(game, parsePlayer(fileName)); }

void VexmoorDataLoader::loadBots(Game& game, std::wstring fileName) { LevelBuilder::addBots(game, parseBotPlacements(fileName)); }

void VexmoorDataLoader::loadEvents(Game& game, std::wstring fileName) {
  LevelBuilder::addEvents(game, parseEventTileImage(fileName));
}
