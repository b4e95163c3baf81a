/*
 * Holds the current GameState and the running level, and moves between them. loadLevel and
 * reloadLevel build levels through the loader when one is set, or else a bare Level of that index;
 * runLevelTeardown and unloadLevel remove them. Each frame, update moves the level and then checks
 * whether the player stands on the event marker. There the script runs once more, and its count
 * either shows the next objective or, past LAST_EVENT, starts the level-complete hold. After the
 * hold comes the next level or the end screen.
 */
#include "app/GameStateManager.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "audio/GameAudio.h"
#include "app/LevelLoader.h"
#include "app/PlayEventQueue.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "text/GameText.h"
#include "world/Level.h"

namespace {
// A script count up to this value shows an objective; any count above it completes the level.
constexpr int32_t LAST_EVENT = TileEventScript::EVENTS_PER_LEVEL;
}  // namespace

GameStateManager::GameStateManager(const Viewport& levelViewport) : viewport(levelViewport) {}

GameStateManager::~GameStateManager() = default;

bool GameStateManager::isLevelLoaded() const {
  return currentState == GS_GAME_IN_PROGRESS || currentState == GS_PAUSED ||
         currentState == GS_GAME_OVER || currentState == GS_OBJECTIVE || currentState == GS_LEVEL_COMPLETE;
}

void GameStateManager::goToExit() {
  // Read before the state changes: GS_EXIT_GAME is not a loaded state, so checking afterwards
  // would always give false and leave the level in place.
  const bool levelWasLoaded = isLevelLoaded();
  currentState = GS_EXIT_GAME;
  if (levelWasLoaded) unloadLevel();
}

const std::wstring& GameStateManager::getCurrentLevelName() const {
  static const std::wstring none;
  // The bounds check keeps at() from throwing; after the last level currentLevel is back at 0, so
  // this names the first level.
  return currentLevel < levels.size() ? levels.at(currentLevel).name : none;
}

World& GameStateManager::getWorld() { return level->getWorld(); }
Physics& GameStateManager::getPhysics() { return level->getPhysics(); }
SpriteManager* GameStateManager::getSpriteManager() { return level ? &level->getSprites() : nullptr; }
TileEventScript* GameStateManager::getTileEvents() { return level ? &level->getTileEvents() : nullptr; }

void GameStateManager::loadLevel(PlayContext& play, uint32_t index) {
  // A quit request wins over whatever else its frame asked for: nothing loads after it.
  if (index >= levels.size() || currentState == GS_EXIT_GAME) return;
  // processGameLogic turns this state into GS_GAME_IN_PROGRESS; no level is drawn in it, since
  // isLevelLoaded is false for it.
  currentState = GS_LOADING_LEVEL;
  // The old level goes whole before the new one is built: no two levels ever share the world
  // textures or the pools' bots.
  unloadLevel();
  currentLevel = index;
  ++levelStarts;
  level = loader ? loader->loadWorld(play, index, levels.at(index).file) : std::make_unique<Level>(index);
  level->getPhysics().createTileBodies();
}

void GameStateManager::reloadLevel(PlayContext& play) {
  if (!level || !isLevelLoaded()) return;
  // Taken before the teardown destroys the level. levelStarts stays unchanged, unlike in
  // loadLevel.
  const CarriedState kept = level->carried();
  const GameState state = currentState;
  // Unlike loadLevel, a reload runs the full teardown, which also clears the world textures,
  // pending events and render lists.
  runLevelTeardown(play);
  level = loader ? loader->loadWorld(play, currentLevel, levels.at(currentLevel).file) : std::make_unique<Level>(currentLevel);
  // Before the bodies are made: the player's body starts where the player stood.
  level->carryIn(kept);
  level->getPhysics().createTileBodies();
  currentState = state;
}

void GameStateManager::startLevel(PlayContext& play, uint32_t index) {
  loadLevel(play, index);
  if (GameAudio* audio = play.getAudio()) audio->stopMusicCue(audio->getMainMenuMusicCue());
}

void GameStateManager::quitLevel(PlayContext& play) {
  // Runs even with no level, since unloadLevel accepts none; a renderer must be set, because the
  // teardown uses it without a check.
  runLevelTeardown(play);
  currentState = GS_MAIN_MENU;
}

void GameStateManager::takePlatformPause() {
  // Counted in every state, but only a level in progress pauses; a request in a menu or while
  // loading only adds to the count.
  ++platformPauses;
  if (currentState == GS_GAME_IN_PROGRESS) currentState = GS_PAUSED;
}

void GameStateManager::unloadLevel() {
  // Without a loader, the level is destroyed with nothing taken back.
  if (level && loader) loader->unloadWorld(*level);
  level.reset();
}

void GameStateManager::setLevel(std::unique_ptr<Level> newLevel) {
  unloadLevel();
  level = std::move(newLevel);
}

void GameStateManager::runLevelTeardown(PlayContext& play) {
  GameGraphics* graphics = play.getGraphics();
  graphics->clearWorldTextures();
  // Their sprites go with the level.
  play.getEvents().clear();
  unloadLevel();
  graphics->getWorldRenderList()->clear();
  graphics->getGUIRenderList()->clear();
}

void GameStateManager::update(PlayContext& play) {
  if (!level) return;
  level->update(viewport, *play.getInput(), play.getText()->getTextGenerator());
  checkTileEvent(play);
}

void GameStateManager::checkTileEvent(PlayContext& play) {
  if (!level) return;
  const AnimatedSprite& player = level->getSprites().getPlayer();
  const AnimatedSpriteType* look = player.getSpriteType();
  TileEventScript& tileEvents = level->getTileEvents();
  // Where the player is seen: the middle of its image, not the corner it is drawn from.
  if (!TileEventScript::isOnMarker(*tileEvents.getEventMarker(), player.getProperties().x, player.getProperties().y,
                                   look ? look->getTextureWidth() : 0, look ? look->getTextureHeight() : 0)) {
    return;
  }
  const int32_t counter = tileEvents.runScript(level->getScriptFile());
  PlayEvent reached;
  // Posted before the state changes; Game::processGameLogic dispatches it later in the same frame.
  reached.kind = counter > LAST_EVENT ? PlayEvent::LEVEL_COMPLETE : PlayEvent::OBJECTIVE_REACHED;
  play.getEvents().post(reached);
  if (counter > LAST_EVENT) {
    currentState = GS_LEVEL_COMPLETE;
    levelCompleteFrames = LEVEL_COMPLETE_FRAMES;
    return;
  }
  showObjective(play);
}

void GameStateManager::holdLevelComplete(PlayContext& play) {
  // The counter is decremented first: starting at 120, calls 1 to 119 return here and the 120th
  // finishes the level.
  if (--levelCompleteFrames > 0) return;
  finishLevel(play);
  // After the last level the state is GS_GAME_END and no level exists, so no objective is shown.
  if (currentState != GS_GAME_END) showObjective(play);
}

void GameStateManager::finishLevel(PlayContext& play) {
  runLevelTeardown(play);
  const uint32_t next = currentLevel + 1;
  // With three levels and currentLevel 2, next is 3, so the end screen follows.
  if (next >= levels.size()) {
    // The last level is done: show the end screen; "Start" begins again at the first level.
    currentLevel = 0;
    currentState = GS_GAME_END;
    return;
  }
  loadLevel(play, next);
}

void GameStateManager::showObjective(PlayContext& play) {
  if (!level) return;
  // Loads the objective's image each time the screen shows, replacing the overlay's image id.
  objectiveOverlay.imageId =
      play.getGraphics()->getGUITextureManager()->loadTexture(level->getTileEvents().getObjectivePath());
  currentState = GS_OBJECTIVE;
}

void GameStateManager::addRenderItems(RenderList& worldList, RenderList& guiList) {
  // The level is drawn only in loaded states, so it is not drawn in GS_LOADING_LEVEL, even though
  // it already exists then.
  if (level && isLevelLoaded()) level->addRenderItems(worldList, viewport);
  if (levelOverlay) levelOverlay->addRenderItems(worldList, guiList);
}
