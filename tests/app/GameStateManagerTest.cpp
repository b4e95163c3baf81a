/*
 * Tests how the game's state manager moves between menu, loading, running, objective,
 * level-complete and end states, driving it directly or through the test environment's frame
 * steps. The fixture loads shipped levels under the names "Level 0" and "Level 1", places the
 * player and the tile-event marker by hand, and runs a level's script until its last objective.
 * completeLevel chains these helpers: reach the last objective, trigger the marker, then hold
 * "Level complete" frame by frame before the next level or the end follows.
 */
#include "app/GameStateManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "sprites/SpriteManager.h"
#include "support/TestEnvironment.h"
#include "script/TileEventScript.h"
#include "world/World.h"

namespace {

// Works in the assets folder with shipped levels under test names: their files, images and scripts
// are all there, so loading and playing them reports nothing.
struct GameStateManagerTest : testing::Test {
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  Game& game = env.game();
  GameStateManager& states = *game.getStateManager();

  // At most two levels: files.at throws for a third.
  void addLevels(size_t count) {
    const std::vector<std::wstring> files = {L"data/levels/moor/MoorLevelInit.txt",
                                             L"data/levels/ruins/RuinsLevelInit.txt"};
    for (size_t i = 0; i < count; ++i) states.getLevels().add({L"Level " + std::to_wstring(i), files.at(i), {}});
  }
  void placePlayer(float x, float y) {
    SpriteProperties& player = env.sprites().getPlayer().getProperties();
    player.x = x;
    player.y = y;
  }
  // The marker belongs to the running level's tile events, so a level must be loaded before this
  // is called.
  void placeMarker(int32_t x, int32_t y) {
    env.running().getTileEvents().getEventMarker()->x = x;
    env.running().getTileEvents().getEventMarker()->y = y;
  }
  // Brings the current level to its last objective, whatever the level load already ran.
  void reachLastObjective() {
    // Each run of the script counts one event; three events mean the level's last objective is
    // reached.
    TileEventScript& events = *states.getTileEvents();
    const std::string script = Level::defaultScriptFile(states.getCurrentLevel());
    while (events.getEventCounter() < 3) events.runScript(script);
  }
  // Reaches the last marker, then sees "Level complete" held with the level still loaded until the
  // hold's last frame.
  void completeLevel() {
    // The player's image middle is 16 pixels past its drawn corner: drawn at (10, 10) it sits at
    // (26, 26), strictly inside a marker at (0, 0) whose edges, per the marker test, lie 32 pixels
    // apart.
    const uint32_t level = states.getCurrentLevel();
    reachLastObjective();
    placeMarker(0, 0);
    placePlayer(10, 10);
    states.checkTileEvent(game);
    // Every frame but the last keeps the level loaded and the state unchanged; only the final
    // holdLevelComplete moves on.
    for (int32_t frame = 1; frame < GameStateManager::LEVEL_COMPLETE_FRAMES; ++frame) {
      ASSERT_EQ(states.getCurrentState(), GS_LEVEL_COMPLETE) << frame;
      ASSERT_EQ(states.getCurrentLevel(), level);
      ASSERT_TRUE(states.isLevelLoaded());
      states.holdLevelComplete(game);
    }
    states.holdLevelComplete(game);
  }
};

TEST_F(GameStateManagerTest, StartsInTheMainMenuAtTheFirstLevel) {
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);
  EXPECT_EQ(states.getCurrentLevel(), 0u);
  EXPECT_TRUE(states.isAppActive());
  EXPECT_FALSE(states.isLevelLoaded());
}

TEST_F(GameStateManagerTest, QueriesFollowTheState) {
  struct Case {
    GameState state;
    bool active, inProgress, loading, paused, objective, levelLoaded;
  };
  // One row per state; each row gives the expected answer of every query.
  const std::vector<Case> cases = {
      {GS_MAIN_MENU, true, false, false, false, false, false},
      {GS_LOADING_LEVEL, true, false, true, false, false, false},
      {GS_GAME_IN_PROGRESS, true, true, false, false, false, true},
      {GS_EXIT_GAME, false, false, false, false, false, false},
      {GS_PAUSED, true, false, false, true, false, true},
      {GS_GAME_OVER, true, false, false, false, false, true},
      {GS_OBJECTIVE, true, false, false, false, true, true},
      {GS_GAME_END, true, false, false, false, false, false},
      {GS_LEVEL_COMPLETE, true, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    states.setCurrentState(c.state);
    EXPECT_EQ(states.isAppActive(), c.active) << c.state;
    EXPECT_EQ(states.isGameInProgress(), c.inProgress) << c.state;
    EXPECT_EQ(states.isLoadingLevel(), c.loading) << c.state;
    EXPECT_EQ(states.isPaused(), c.paused) << c.state;
    EXPECT_EQ(states.isObjectiveShown(), c.objective) << c.state;
    EXPECT_EQ(states.isLevelLoaded(), c.levelLoaded) << c.state;
  }
}

TEST_F(GameStateManagerTest, LevelsAreFoundByExactName) {
  addLevels(2);
  // A name that matches no level, here differing only in case, gives the number of levels (2), one
  // past the last index.
  EXPECT_EQ(states.getLevels().find(L"Level 1"), 1u);
  EXPECT_EQ(states.getLevels().find(L"level 1"), 2u);
  EXPECT_EQ(states.getCurrentLevelName(), L"Level 0");
}

TEST_F(GameStateManagerTest, ScriptNamesFollowTheLevelIndex) {
  // The script's number is the level index plus one.
  EXPECT_EQ(Level::defaultScriptFile(0), "TileEventScript1.lua");
  EXPECT_EQ(Level::defaultScriptFile(2), "TileEventScript3.lua");
  EXPECT_EQ(Level::defaultScriptFile(3), "TileEventScript4.lua");
  EXPECT_EQ(Level::defaultScriptFile(11), "TileEventScript12.lua");
}

TEST_F(GameStateManagerTest, ALevelThatDoesNotExistChangesNothing) {
  addLevels(1);
  states.setCurrentState(GS_MAIN_MENU);
  states.loadLevel(game, 1);
  // With one level, find's miss returns 1, the same out-of-range index as the line above.
  states.loadLevel(game, states.getLevels().find(L"Nowhere"));
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);
  EXPECT_EQ(states.getCurrentLevel(), 0u);
}

TEST_F(GameStateManagerTest, ALoadedLevelStartsRunningOneFrameLaterWithoutAnUpdate) {
  addLevels(1);
  game.startGame(L"Level 0");
  EXPECT_EQ(states.getCurrentState(), GS_LOADING_LEVEL);
  // A player standing inside the marker would trigger the objective on the first update.
  const SpriteProperties& player = states.getSpriteManager()->getPlayer().getProperties();
  // The marker's corner 10 pixels up and left of the player's corner puts the image middle 26
  // pixels into it each way.
  placeMarker(static_cast<int32_t>(player.x) - 10, static_cast<int32_t>(player.y) - 10);
  // The first step only finishes the load; the marker is checked on the following step.
  env.step();
  EXPECT_EQ(states.getCurrentState(), GS_GAME_IN_PROGRESS);
  env.step();
  EXPECT_EQ(states.getCurrentState(), GS_OBJECTIVE);
}

TEST_F(GameStateManagerTest, TheMarkerTriggersWhenTheMiddleOfThePlayersImageIsStrictlyInside) {
  struct Case {
    float x, y;  // the player's image, 32 x 32, is drawn from here: its middle is 16 further each way
    bool triggers;
  };
  // A marker at 64 spans 64 to 96 for the middle, so a drawn corner must lie strictly between 48
  // and 80 on both axes.
  const std::vector<Case> cases = {
      {64, 64, true},  // standing centred on the marker
      {85, 85, false},  // only the image's top-left corner on it
      {48, 54, false},  {80, 54, false}, {54, 48, false}, {54, 80, false},  // the middle on an edge
      {48.01f, 48.01f, true}, {79.99f, 79.99f, true}};
  addLevels(1);
  env.level().setUpPlayer(0, 0);
  for (const Case& c : cases) {
    states.setCurrentState(GS_GAME_IN_PROGRESS);
    placeMarker(64, 64);
    placePlayer(c.x, c.y);
    states.checkTileEvent(game);
    EXPECT_EQ(states.getCurrentState() == GS_OBJECTIVE, c.triggers) << c.x << ", " << c.y;
    // Clears the triggered event so each case starts with the marker live again.
    states.getTileEvents()->reset();
  }
}

TEST_F(GameStateManagerTest, TheLastEventOfALevelLoadsTheNextAndShowsItsObjective) {
  addLevels(2);
  states.loadLevel(game, 0);
  states.setCurrentState(GS_GAME_IN_PROGRESS);
  completeLevel();
  EXPECT_EQ(states.getCurrentLevel(), 1u);
  EXPECT_EQ(states.getCurrentState(), GS_OBJECTIVE);
}

TEST_F(GameStateManagerTest, TheLastEventOfTheLastLevelEndsTheGameAndStartAgainBeginsAtTheFirst) {
  addLevels(2);
  states.loadLevel(game, 1);
  states.setCurrentState(GS_GAME_IN_PROGRESS);
  completeLevel();
  EXPECT_EQ(states.getCurrentState(), GS_GAME_END);
  EXPECT_FALSE(states.isLevelLoaded());
  // Ending the game sets the current level back to the first, ready for a new start.
  EXPECT_EQ(states.getCurrentLevelName(), L"Level 0");
  EXPECT_EQ(states.getLevel(), nullptr);  // the level and its script are gone whole
}

TEST_F(GameStateManagerTest, ExitingAPausedLevelUnloadsIt) {
  addLevels(1);
  env.world().setWorldWidth(640);
  states.setCurrentState(GS_PAUSED);
  states.goToExit();
  EXPECT_EQ(states.getCurrentState(), GS_EXIT_GAME);
  EXPECT_EQ(states.getLevel(), nullptr);
}

TEST_F(GameStateManagerTest, QuitLeavesTheLevelForTheMainMenu) {
  addLevels(1);
  states.setCurrentState(GS_GAME_IN_PROGRESS);
  env.world().setWorldWidth(640);
  // Quitting from a running level goes to the main menu, not to exit, and drops the level.
  game.quitGame();
  EXPECT_EQ(states.getCurrentState(), GS_MAIN_MENU);
  EXPECT_EQ(states.getLevel(), nullptr);
}

}  // namespace
