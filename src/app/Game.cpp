#include "app/Game.h"

#include "app/GameSession.h"
#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "graphics/GameGraphics.h"
#include "gui/GameGUI.h"
#include "platform/FrameLoop.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/GameTimer.h"
#include "platform/HeapPolicy.h"
#include "text/GameText.h"

Game::Game()
    : stateManager(std::make_unique<GameStateManager>(viewport)),
      gui(std::make_unique<GameGUI>(*stateManager)),
      text(std::make_unique<GameText>()) {
  HeapPolicy::keepFreedMemory();
}

Game::~Game() {
  releaseServices();
  gui.reset();
  stateManager.reset();
  text.reset();
}

GameState Game::getCurrentState() const { return stateManager->getCurrentState(); }
bool Game::isLevelLoaded() const { return stateManager->isLevelLoaded(); }
Level* Game::getLevel() { return stateManager->getLevel(); }

void Game::setDataLoader(LevelLoader* loader) {
  dataLoader = loader;
  stateManager->setLevelLoader(loader);
}

void Game::setSession(std::unique_ptr<GameSession> newSession) { session = std::move(newSession); }

void Game::setPlatformServices(std::unique_ptr<GameGraphics> newGraphics, std::unique_ptr<GameInput> newInput,
                               std::unique_ptr<GameOS> newOS, std::unique_ptr<GameTimer> newTimer) {
  graphics = std::move(newGraphics);
  input = std::move(newInput);
  os = std::move(newOS);
  timer = std::move(newTimer);
  // Each frame the level's items go on the lists before the GUI's, and the mouse reaches the GUI
  // after the key handler.
  if (graphics) {
    graphics->addRenderItemSource(stateManager.get());
    graphics->addRenderItemSource(gui.get());
  }
  if (input) {
    input->registerMouseHandler(gui.get());
    if (graphics) input->setScreenSize(graphics->getScreenWidth(), graphics->getScreenHeight());
  }
}

void Game::initAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
                     const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank) {
  audio = std::make_unique<GameAudio>(musicWaveBank, musicSoundBank, effectsWaveBank, effectsSoundBank);
}

void Game::releaseServices() {
  audio.reset();
  graphics.reset();
  input.reset();
  timer.reset();
  os.reset();
}

void Game::runGameLoop() {
  startLoop();
  FrameLoop::run([this] { return stateManager->isAppActive(); }, [this] { runFrame(); });
}

void Game::startLoop() {
  timer->resetTimer();
  if (initCallback) initCallback(*this);
}

void Game::runFrame() {
  os->processOSMessages();
  input->processInput();
  // The input step may have stopped the application: then this frame does nothing more.
  if (!stateManager->isAppActive()) return;
  processGameLogic();
  if (drawing) renderFrame();
  if (audio) audio->update();
}

void Game::processGameLogic() {
  if (stateManager->isGameInProgress()) {
    stateManager->update(*this);
  } else if (stateManager->isLoadingLevel()) {
    stateManager->setCurrentState(GS_GAME_IN_PROGRESS);
  } else if (stateManager->isLevelComplete()) {
    stateManager->holdLevelComplete(*this);
  }
  events.dispatch();
  if (TextGenerator* generator = text->getTextGenerator()) generator->updateText();
  if (drawing) graphics->fillRenderLists();
  timer->timeGameLoop();
}

void Game::renderFrame() {
  if (frameCallback) frameCallback(*this);
  graphics->renderGame(viewport);
}

void Game::startGame(const std::wstring& levelName) { startGame(stateManager->findLevel(levelName)); }

void Game::startGame(uint32_t levelIndex) {
  stateManager->loadLevel(*this, levelIndex);
  if (audio) audio->stopMusicCue(audio->getMainMenuMusicCue());
}

void Game::quitGame() {
  stateManager->runLevelTeardown(*this);
  stateManager->setCurrentState(GS_MAIN_MENU);
}

void Game::reloadAllDevices() {
  if (graphics) graphics->reloadGraphics();
}

void Game::reportDeviceReset() {
  if (graphics) graphics->onDeviceReset();
}

void Game::pauseRunningLevel() {
  if (pauseDiverter) return pauseDiverter();
  takePlatformPause();
}

void Game::takePlatformPause() {
  ++platformPauses;
  if (stateManager->isGameInProgress()) stateManager->setCurrentState(GS_PAUSED);
}

void Game::shutdown() {
  stateManager->goToExit();
  if (graphics) graphics->shutdown();
  if (input) input->shutdown();
  if (os) os->shutdown();
}
