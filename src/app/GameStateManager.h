#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelList.h"
#include "graphics/OverlayImage.h"
#include "graphics/RenderItemSource.h"
#include "gui/GameState.h"
#include "gui/GameStateSource.h"

class PlayContext;
class Level;
class LevelLoader;
class Physics;
class SpriteManager;
class TileEventScript;
class Viewport;
class World;

// What the application is doing, the list of levels, and the running level (or none). Loads and
// leaves levels and moves the player through them. The viewport the level is drawn through is not
// owned and outlives the manager.
class GameStateManager : public RenderItemSource, public GameStateSource {
 public:
  explicit GameStateManager(const Viewport& viewport);
  ~GameStateManager() override;
  GameStateManager(const GameStateManager&) = delete;
  GameStateManager& operator=(const GameStateManager&) = delete;

  GameState getCurrentState() const override { return currentState; }
  void setCurrentState(GameState state) { currentState = state; }
  bool isAppActive() const { return currentState != GS_EXIT_GAME; }
  bool isGameInProgress() const { return currentState == GS_GAME_IN_PROGRESS; }
  bool isLoadingLevel() const { return currentState == GS_LOADING_LEVEL; }
  bool isPaused() const { return currentState == GS_PAUSED; }
  bool isObjectiveShown() const { return currentState == GS_OBJECTIVE; }
  bool isLevelComplete() const { return currentState == GS_LEVEL_COMPLETE; }
  // The frozen level stays visible under the pause, game-over and objective screens.
  bool isLevelLoaded() const;

  void goToExit();
  // A platform pause as play takes it (the window lost focus, a gamepad went away): counted, and
  // a running level pauses.
  void takePlatformPause();
  // How often the platform has asked for a pause: a replay repeats them.
  uint32_t getPlatformPauses() const { return platformPauses; }
  // The levels in the order they are played.
  LevelList& getLevels() { return levels; }
  const LevelList& getLevels() const { return levels; }
  uint32_t getCurrentLevel() const { return currentLevel; }
  // Levels begun since the game started; a reload begins none (it carries on the level in play).
  uint32_t getLevelStarts() const { return levelStarts; }
  // The running (or last) level's name; empty when there is none in the list.
  const std::wstring& getCurrentLevelName() const;

  // Builds the level anew through the game's loader, with its tile bodies; an index with no level
  // behind it, or a game that is exiting, changes nothing.
  void loadLevel(PlayContext& play, uint32_t index);
  // A level begun from the menus: loaded, and the menu's music left.
  void startLevel(PlayContext& play, uint32_t index);
  // Back to the main menu, the running level left.
  void quitLevel(PlayContext& play);
  // Builds the running level anew from its files (a level designer's reload), keeping the
  // player's position, hit points and ammunition and the objectives reached, in the same state
  // (paused stays paused). Nothing happens without a loaded level.
  void reloadLevel(PlayContext& play);
  // Destroys the running level whole, if there is one, once the loader has taken back its bots.
  void unloadLevel();
  // Takes the level to run (a test's hand-built one); the running one is destroyed first.
  void setLevel(std::unique_ptr<Level> newLevel);
  // Leaves the running level: world textures, the level, its pending play events and the render lists.
  void runLevelTeardown(PlayContext& play);
  void update(PlayContext& play);
  void checkTileEvent(PlayContext& play);
  // Frames the "Level complete" hold lasts: two seconds at the game's 60 frames a second.
  static constexpr int32_t LEVEL_COMPLETE_FRAMES = 120;
  // One frame of the hold after a level's last objective; its last frame loads the next level
  // and shows its first objective, or shows the end screen after the last level.
  void holdLevelComplete(PlayContext& play);
  // The level's items (while it is loaded), then the overlay's.
  void addRenderItems(RenderList& worldList, RenderList& guiList) override;

  // Null when no level runs.
  Level* getLevel() { return level.get(); }
  // The running level's parts; only while there is one.
  World& getWorld();
  Physics& getPhysics();
  SpriteManager* getSpriteManager();
  TileEventScript* getTileEvents();
  // The image the objective screen shows: the current objective's. Owned here, so it outlives
  // every level.
  OverlayImage& getObjectiveOverlay() { return objectiveOverlay; }
  // Builds the levels and takes back what they leave (not owned; it outlives the manager).
  void setLevelLoader(LevelLoader* newLoader) { loader = newLoader; }
  // Adds its items right after the level's, under the GUI's (not owned; null: none).
  void setLevelOverlay(RenderItemSource* overlay) { levelOverlay = overlay; }

 private:
  // After the last objective of a level: the next level, or the end of the game.
  void finishLevel(PlayContext& play);
  void showObjective(PlayContext& play);

  const Viewport& viewport;
  GameState currentState = GS_MAIN_MENU;
  uint32_t currentLevel = 0;
  uint32_t levelStarts = 0;
  uint32_t platformPauses = 0;
  RenderItemSource* levelOverlay = nullptr;
  LevelLoader* loader = nullptr;
  LevelList levels;
  std::unique_ptr<Level> level;
  OverlayImage objectiveOverlay;
  int32_t levelCompleteFrames = 0;  // frames of the hold still to come
};
