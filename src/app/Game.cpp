/*
 * Puts the program's parts together and drives each frame. The constructor builds the state
 * manager, the GUI on top of it and then the play context from references to everything else.
 * setPlatformServices hooks the renderer and the input up to the state manager and the GUI.
 * runFrame fixes the order of a frame, and the destructor takes the parts down in the reverse
 * order of their dependence.
 */
#include "app/Game.h"

#include "app/CommandStep.h"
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

// Members start in declaration order, so the viewport exists before the state manager takes it,
// and the context is built last, from parts that already exist.
Game::Game()
    : stateManager(std::make_unique<GameStateManager>(viewport)),
      gui(std::make_unique<GameGUI>(*stateManager)),
      text(std::make_unique<GameText>()),
      context(*stateManager, events, viewport, *gui, *text, services, *this) {
  HeapPolicy::keepFreedMemory();
}

// The services go first because the renderer and the input hold pointers to the state manager and
// the GUI. The GUI goes before the state manager it was built on.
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
  services.graphics = std::move(newGraphics);
  services.input = std::move(newInput);
  services.os = std::move(newOS);
  services.timer = std::move(newTimer);
  // Any service may be null; only those given are hooked up.
  GameGraphics* graphics = services.graphics.get();
  GameInput* input = services.input.get();
  // Each frame the level's items go on the lists before the GUI's, and the mouse reaches the GUI
  // after the key handler.
  if (graphics) {
    graphics->addRenderItemSource(stateManager.get());
    graphics->addRenderItemSource(gui.get());
  }
  if (input) {
    input->registerMouseHandler(gui.get());
    // The input learns the screen size only when both a renderer and an input are given.
    if (graphics) input->setScreenSize(graphics->getScreenWidth(), graphics->getScreenHeight());
  }
}

void Game::initAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
                     const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank) {
  services.audio = std::make_unique<GameAudio>(musicWaveBank, musicSoundBank, effectsWaveBank, effectsSoundBank);
}

void Game::releaseServices() {
  services.audio.reset();
  services.graphics.reset();
  services.input.reset();
  services.timer.reset();
  services.os.reset();
}

void Game::runGameLoop() {
  startLoop();
  // Frames run while the state is anything but GS_EXIT_GAME; shutdown's goToExit ends the loop.
  FrameLoop::run([this] { return stateManager->isAppActive(); }, [this] { runFrame(); });
}

void Game::startLoop() {
  // The services must be set before the loop starts: the timer here, and the OS, input and timer
  // in every frame, are used without a null check.
  services.timer->resetTimer();
  if (initCallback) initCallback(*this);
}

void Game::runFrame() {
  services.os->processOSMessages();
  services.input->processInput();
  // The input step may have stopped the application: then this frame does nothing more.
  if (!stateManager->isAppActive()) return;
  if (commandStep) commandStep->runCommands();
  processGameLogic();
  if (drawing) renderFrame();
  if (services.audio) services.audio->update();
}

void Game::processGameLogic() {
  // Only one branch runs a frame. A level loaded by this frame's commands turns from
  // GS_LOADING_LEVEL into GS_GAME_IN_PROGRESS here, and its first update comes the next frame.
  if (stateManager->isGameInProgress()) {
    stateManager->update(context);
  } else if (stateManager->isLoadingLevel()) {
    stateManager->setCurrentState(GS_GAME_IN_PROGRESS);
  } else if (stateManager->isLevelComplete()) {
    stateManager->holdLevelComplete(context);
  }
  // Dispatched after the update, so events posted by this frame's tile-event check reach their
  // listeners in the same frame.
  events.dispatch();
  if (TextGenerator* generator = text->getTextGenerator()) generator->updateText();
  // The renderer is needed here too while drawing is on.
  if (drawing) services.graphics->fillRenderLists();
  services.timer->timeGameLoop();
}

void Game::renderFrame() {
  if (frameCallback) frameCallback(*this);
  services.graphics->renderGame(viewport);
}

void Game::startGame(const std::wstring& levelName) { startGame(stateManager->getLevels().find(levelName)); }

// An index with no level changes nothing in loadLevel, yet the menu music is still stopped.
void Game::startGame(uint32_t levelIndex) { stateManager->startLevel(context, levelIndex); }

void Game::quitGame() { stateManager->quitLevel(context); }

void Game::reloadAllDevices() {
  if (services.graphics) services.graphics->reloadGraphics();
}

void Game::reportDeviceReset() {
  if (services.graphics) services.graphics->onDeviceReset();
}

void Game::pauseRunningLevel() {
  // With a diverter set, the pause is neither counted nor applied here.
  if (pauseDiverter) return pauseDiverter();
  stateManager->takePlatformPause();
}

void Game::shutdown() {
  // The state goes to exit first, so the loop stops and any loaded level is unloaded before the
  // platform parts shut down.
  stateManager->goToExit();
  if (services.graphics) services.graphics->shutdown();
  if (services.input) services.input->shutdown();
  if (services.os) services.os->shutdown();
}
