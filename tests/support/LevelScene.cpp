#include "support/LevelScene.h"

#include <cmath>

#include "app/GameStateManager.h"
#include "data/GameConfiguration.h"
#include "graphics/SdlGraphics.h"
#include "gui/GameGUI.h"
#include "platform/GameInput.h"
#include "platform/KeyCodes.h"
#include "text/GameText.h"

namespace {
constexpr int32_t LEG_FRAMES = 90;     // frames walked in one direction
constexpr int32_t SHOT_INTERVAL = 7;   // frames
constexpr int32_t HELPER_FRAMES = 40;  // a helper is called every this many frames at the start
constexpr int32_t HELPERS = 3;
constexpr int32_t RELOAD_FRAMES = 240;  // one clip lasts 30 shots, 210 frames
constexpr int LEGS[] = {'D', 'S', 'A', 'W'};  // a closed circuit
}  // namespace

LevelScene::LevelScene(int32_t width, int32_t height) : headless(width, height) {
  Game& game = headless.game;
  const GameConfiguration configuration = parseGameConfiguration(L"data/VexmoorGameInit.txt");
  headless.loader.loadColors(*game.getGraphics(), configuration);
  headless.loader.loadViewport(*game.getGUI(), configuration);
  headless.loader.loadLevelList(game, L"data/levels/VexmoorGameLEVELSInit.txt");
  headless.loader.loadGUI(game, L"data/GUI/VexmoorGameGUIInit.txt");
  game.getGUI()->registerButtonEventHandler(&buttonHandler);
  game.getInput()->registerKeyHandler(&keyHandler);
  hitPoints.init(game);
}

void LevelScene::startLevel(const std::wstring& levelName, const std::wstring& levelFile) {
  Game& game = headless.game;
  if (!levelFile.empty()) game.getStateManager()->addLevel(levelName, levelFile);
  game.startGame(levelName);
  // The bots never end the play: every frame is one of a level in play.
  game.getSpriteManager().getPlayer().setInvincible(true);
}

SdlGraphics& LevelScene::graphics() { return static_cast<SdlGraphics&>(*headless.game.getGraphics()); }

void LevelScene::pollInput(int32_t frame) {
  FakeInputSource& input = *headless.input;
  input.keys.fill(false);
  input.keys[LEGS[(frame / LEG_FRAMES) % 4]] = true;
  input.keys[KeyCodes::LEFT_BUTTON] = frame % SHOT_INTERVAL == 0;
  input.keys[KeyCodes::SPACE] = frame % HELPER_FRAMES == 0 && frame < HELPER_FRAMES * HELPERS;
  input.keys['R'] = frame % RELOAD_FRAMES == RELOAD_FRAMES - 1;
  // An objective reached is read and closed at once.
  input.keys[KeyCodes::TAB] = headless.game.getStateManager()->isObjectiveShown();
  // Round the middle of the screen, where the player is kept.
  const double angle = frame * 0.05;
  const GameGraphics& screen = *headless.game.getGraphics();
  input.mouse = MousePoint{screen.getScreenWidth() / 2 + static_cast<int32_t>(std::lround(200.0 * std::cos(angle))),
                           screen.getScreenHeight() / 2 + static_cast<int32_t>(std::lround(200.0 * std::sin(angle)))};
  headless.game.getInput()->processInput(headless.game);
}

void LevelScene::runLogic() {
  Game& game = headless.game;
  game.processGameLogic();
  hitPoints.update(game);
}

void LevelScene::draw() { headless.game.getGraphics()->renderGame(headless.game); }
