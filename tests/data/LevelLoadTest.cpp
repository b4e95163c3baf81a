/*
 * Loads a small level through the game's data loader inside a TestEnvironment and checks what the
 * world, sprites, tile events and HUD then hold. The fixture keeps each level file as text in a
 * map keyed by file name; a test edits entries, then load() writes them all to the scratch folder
 * and hands the built level to the state manager. The files name each other by absolute scratch
 * path, while image paths stay relative and resolve against the shipped content folder the
 * environment works in.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/DiagnosticsCapture.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "graphics/GameGraphics.h"
#include "game/bots/BotFactory.h"
#include "graphics/TextureManager.h"
#include "sprites/SpriteManager.h"
#include "sprites/SpriteKind.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "text/GameText.h"
#include "game/bots/HelperBot.h"
#include "script/TileEventScript.h"
#include "world/TiledLayer.h"
#include "world/Level.h"
#include "world/World.h"

namespace {

// A level's files in a temporary folder; images and scripts come from the assets folder the test
// works in.
class LevelLoadTest : public ::testing::Test {
 protected:
  // The defaults describe a 10 × 6 layer of 32-pixel tiles; level.txt and layer.txt reach the
  // other files through path().
  LevelLoadTest() {
    files = {{"level.txt", "TILE_LAYER_PATH:" + path("layer.txt") + "\nPLAYER_PATH:" + path("player.txt") +
                               "\nDOG_BOT_LOCATIONS:" + path("bots.txt") + "\nEVENTS_PATH:" + path("events.txt")},
             {"layer.txt", "TILE_GRID_FILE:" + path("grid.txt") +
                               "\nNUM_COLUMNS:10\nNUM_ROWS:6\nTILE_WIDTH:32\nTILE_HEIGHT:32\nZ_LAYER:0\n"
                               "TILE_TEXTURES_FILE:" + path("textures.txt") +
                               "\nCOLLIDABLE_TILES_FILE:" + path("collidable.txt") +
                               "\nFOG_OF_WAR_IMAGE_PATH:textures/world/fog.png"},
             // Both end with a line break: a blank entry that names no tile.
             {"textures.txt", "1:textures/world/tiles/grass.png\n2:textures/world/tiles/mud.png\n"
                              "10:textures/world/tiles/heather.png\n"},
             {"collidable.txt", "1:FALSE\n10:true\n2:TRUE\n"},
             {"player.txt", "PLAYER_PATH:textures/world/sprites/player.png\nPLAYER_WIDTH:32\nPLAYER_HEIGHT:32\n"
                            "PLAYER_X:96\nPLAYER_Y:128\nPLAYER_ALPHA:200\nPLAYER_VELOCITY_X:0\nPLAYER_VELOCITY_Y:0\n"
                            "PLAYER_ACCELERATION_X:0\nPLAYER_ACCELERATION_Y:0"},
             // A group of kind 1 places nothing; the trailing partial group is ignored.
             {"bots.txt", "3,2,5,7\n1,5,3,3\n4,1,0,0\n3,1"},
             {"events.txt", "BLUE_TILE_PATH:textures/world/event_tile.png"}};
    grid();
  }
  std::string path(const std::string& name) const { return env.scratch().path(name); }
  // 70 cells (more than the 60 the layer takes) cycling 0, 1, 2.
  void grid() {
    std::string cells;
    // Cell i gets i % 3, with a line break after each tenth value, so row r, column c holds (c +
    // 10r) % 3; the last ten cells lie past the 60 the layer uses.
    for (int i = 0; i < 70; ++i) cells += std::to_string(i % 3) + (i % 10 == 9 ? "\n" : ",");
    files["grid.txt"] = cells;
  }
  void load() {
    // Every entry is written before loadWorld runs, as the loader reads the files from disk.
    for (const auto& [name, content] : files) env.scratch().write(name, content);
    // Builds the state manager's current level from level.txt and gives that level to the state
    // manager.
    state().setLevel(game().getDataLoader()->loadWorld(game(), state().getCurrentLevel(), env.scratch().widePath("level.txt")));
  }
  Game& game() { return env.game(); }
  GameStateManager& state() { return *game().getStateManager(); }
  // Layer 0 is the tile layer; the reference dynamic_cast throws std::bad_cast if it is anything
  // else.
  const TiledLayer& tiles() { return dynamic_cast<const TiledLayer&>(*state().getWorld().getLayers().at(0)); }
  // The tests compare this with ids given out during load, so they expect loading an already
  // loaded image to return the id it already has.
  uint32_t idOf(const std::wstring& image) { return game().getGraphics()->getWorldTextureManager()->loadTexture(image); }

  // env is declared before files and both are built before the constructor body runs, so path()
  // can use the scratch folder while the defaults are filled in.
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  std::map<std::string, std::string> files;
};

TEST_F(LevelLoadTest, TilesTakeIdsInKeyOrderAndTheCollidableMarksByPosition) {
  DiagnosticsCapture diagnostics;
  load();
  EXPECT_TRUE(diagnostics.reported({}));
  // Keys 1, 10, 2 in that order: grass 0, heather 1, mud 2.
  EXPECT_EQ(idOf(L"textures/world/tiles/grass.png"), 0u);
  EXPECT_EQ(idOf(L"textures/world/tiles/heather.png"), 1u);
  EXPECT_EQ(idOf(L"textures/world/tiles/mud.png"), 2u);
  const TiledLayer& layer = tiles();
  EXPECT_EQ(layer.getColumns(), 10);
  EXPECT_EQ(layer.getRows(), 6);
  for (int32_t row = 0; row < 6; ++row) {
    for (int32_t column = 0; column < 10; ++column) {
      // getTile takes the row first, then the column.
      const Tile& tile = layer.getTile(row, column);
      EXPECT_EQ(tile.textureId, static_cast<uint32_t>((column + row * 10) % 3));
      // collidable.txt marks key 2 with the exact TRUE and key 10 with lowercase true, so only
      // mud, id 2, is a wall.
      EXPECT_EQ(tile.collidable, tile.textureId == 2u) << row << ", " << column;
    }
  }
  EXPECT_EQ(state().getWorld().getWorldWidth(), 320);
  // The layer is 320 × 192 pixels; with 128-pixel fog cells that gives 320 / 128 = 2 columns and
  // 192 / 128 = 1 row, rounded down, and one fog image per cell.
  EXPECT_EQ(state().getWorld().getFogColumns(), 2);
  EXPECT_EQ(state().getWorld().getFogRows(), 1);
  EXPECT_EQ(state().getWorld().getFogOfWar()->getNumberOfOverlayImages(), 2u);
}

TEST_F(LevelLoadTest, ACollidableFileWithFewerOrBlankKeysLeavesTheRestPassable) {
  files["textures.txt"] = "1:textures/world/tiles/grass.png\n10:textures/world/tiles/heather.png\n"
                          "2:textures/world/tiles/mud.png";
  // The leading blank line takes no position, so the one TRUE goes to the first type; the other
  // types get no flag.
  files["collidable.txt"] = "\n1:TRUE";
  load();
  EXPECT_TRUE(tiles().getTile(0, 0).collidable);  // id 0, key 1
  EXPECT_FALSE(tiles().getTile(0, 1).collidable);
  EXPECT_FALSE(tiles().getTile(0, 2).collidable);
}

TEST_F(LevelLoadTest, AMissingTileImageLeavesEveryOtherTileItsImageAndWallsStayWalls) {
  files["textures.txt"] = "1:textures/world/tiles/no_such_tile.png\n10:textures/world/tiles/heather.png\n"
                          "2:textures/world/tiles/mud.png\n3:textures/world/tiles/heather.png";
  files["collidable.txt"] = "1:TRUE\n10:FALSE\n2:FALSE\n3:TRUE";
  DiagnosticsCapture diagnostics;
  load();
  // The report names only the image that failed; its tile keeps FAILED_LOAD as id but still takes
  // its wall flag from key 1.
  EXPECT_TRUE(diagnostics.reported({"textures/world/tiles/no_such_tile.png: image cannot be loaded"}));
  // Grid values 0, 1, 2 cycle along the first row: the missing image, heather, mud. Heather is
  // named again under key 3, marked as a wall: the value it already has becomes a wall.
  const std::vector<Tile> expected = {Tile{TextureManager::FAILED_LOAD, true},
                                      Tile{idOf(L"textures/world/tiles/heather.png"), true},
                                      Tile{idOf(L"textures/world/tiles/mud.png"), false}};
  for (int32_t column = 0; column < 10; ++column) {
    const Tile& tile = tiles().getTile(0, column);
    EXPECT_EQ(tile.textureId, expected[column % 3].textureId) << column;
    EXPECT_EQ(tile.collidable, expected[column % 3].collidable) << column;
  }
}

TEST_F(LevelLoadTest, AGridValueThatNamesNoTileImageDrawsNothingAndIsPassable) {
  // Values 3 and 99 name no tile type; the five values fill only part of the first row.
  files["grid.txt"] = "00,01,02,03,99";
  load();
  EXPECT_EQ(tiles().getTile(0, 2).textureId, idOf(L"textures/world/tiles/mud.png"));
  for (int32_t column : {3, 4}) {
    EXPECT_EQ(tiles().getTile(0, column).textureId, TextureManager::FAILED_LOAD);
    EXPECT_FALSE(tiles().getTile(0, column).collidable);
  }
}

TEST_F(LevelLoadTest, AnOversizedLayerIsHeldToASizeTheGameCanBuild) {
  files["layer.txt"] = "TILE_GRID_FILE:" + path("grid.txt") +
                       "\nNUM_COLUMNS:600000\nNUM_ROWS:6\nTILE_WIDTH:32\nTILE_HEIGHT:32\nZ_LAYER:0\n"
                       "TILE_TEXTURES_FILE:" + path("textures.txt") + "\nCOLLIDABLE_TILES_FILE:" + path("collidable.txt") +
                       "\nFOG_OF_WAR_IMAGE_PATH:textures/world/fog.png";
  DiagnosticsCapture diagnostics;
  load();
  EXPECT_TRUE(diagnostics.reported({"layer.txt: NUM_COLUMNS 600000 is more than 1024; using 1024"}));
  EXPECT_EQ(tiles().getColumns(), 1024);
  // 1024 columns × 32 pixels = 32768 pixels of world, which makes 32768 / 128 = 256 fog columns.
  EXPECT_EQ(state().getWorld().getWorldWidth(), 1024 * 32);
  EXPECT_EQ(state().getWorld().getFogColumns(), 1024 * 32 / 128);
}

TEST_F(LevelLoadTest, BotsArePlacedByWholeGroupsOfFourInOrder) {
  load();
  const auto& bots = state().getSpriteManager()->getBots();
  // Two bots from 3,2,5,7 and one from 4,1,0,0 make three.
  ASSERT_EQ(bots.size(), 3u);
  struct Expected {
    int16_t kind;
    float x, y;
  };
  // Bots stand at column and row times 32: column 5, row 7 gives 160, 224.
  const Expected expected[] = {{3, 160, 224}, {3, 160, 224}, {4, 0, 0}};
  size_t i = 0;
  for (const Bot* bot : bots) {
    EXPECT_EQ(bot->getKind(), expected[i].kind);
    EXPECT_FLOAT_EQ(bot->getProperties().x, expected[i].x);
    EXPECT_FLOAT_EQ(bot->getProperties().y, expected[i].y);
    EXPECT_NE(bot->getBody(), nullptr);
    ++i;
  }
}

TEST_F(LevelLoadTest, ThePlayerTheEventMarkerAndTheHudAreSetUp) {
  load();
  const AnimatedSprite& player = state().getSpriteManager()->getPlayer();
  EXPECT_FLOAT_EQ(player.getProperties().x, 96.0f);
  EXPECT_FLOAT_EQ(player.getProperties().y, 128.0f);
  // Hit points and ammo are not in player.txt; these are the values the loader gives the player.
  EXPECT_EQ(player.getProperties().hitPoints, 100);
  EXPECT_EQ(player.getProperties().ammoReserve, 180);
  EXPECT_EQ(player.getProperties().ammoInClip, 30);
  EXPECT_EQ(player.getAlpha(), 200);
  EXPECT_EQ(player.getSpriteType()->getTextureWidth(), 32);
  const auto& events = dynamic_cast<const SparseLayer&>(*state().getWorld().getLayers().at(1));
  ASSERT_EQ(events.getNumberOfOverlayImages(), 1u);
  // The sparse layer's only overlay image is the very object the tile events use as their marker,
  // compared by address.
  EXPECT_EQ(&events.getOverlayImage(0), state().getTileEvents()->getEventMarker());
  EXPECT_EQ(events.getOverlayImage(0).imageId, idOf(L"textures/world/event_tile.png"));
  EXPECT_EQ(state().getTileEvents()->getEventCounter(), 1);

  state().setCurrentState(GS_GAME_IN_PROGRESS);
  game().getText()->getTextGenerator()->updateText();
  const auto& hud = dynamic_cast<VexmoorTextGenerator&>(*game().getText()->getTextGenerator());
  // The HUD's bot line shows the factory's helper pool size.
  EXPECT_EQ(hud.getBotsText(), L"Bots: " + std::to_wstring(env.factory().helperPoolSize()));
}

TEST_F(LevelLoadTest, AMissingLevelFileIsOneLineAndAnEmptyLevelThatPlays) {
  // The list gets one entry whose file does not exist; loadLevel(0) picks that entry.
  state().getLevels().add({L"nowhere", env.scratch().widePath("missing.txt"), {}});
  DiagnosticsCapture diagnostics;
  state().loadLevel(game(), 0);
  state().setCurrentState(GS_GAME_IN_PROGRESS);
  // The empty level must still step through five frames.
  EXPECT_TRUE(env.step(5));
  EXPECT_TRUE(diagnostics.reported({"missing.txt: cannot be read"}));
  EXPECT_TRUE(state().getSpriteManager()->getBots().empty());
}

// The level goes whole, with its flock; the helper it had out is lost with it, not pooled again.
TEST_F(LevelLoadTest, LeavingALevelDestroysItWholeWithTheHelperItHadOut) {
  load();
  // The helper is made directly by the factory, not taken from its pool, and joins both the sprite
  // manager's bots and the flock.
  Bot& helper = env.factory().createHelperBot(env.physics(), 50, 100.0f, 100.0f);
  state().getSpriteManager()->addBot(helper);
  state().getSpriteManager()->getFlock().addMember(helper);
  ASSERT_EQ(env.factory().helperPoolSize(), 0u);
  state().runLevelTeardown(game());
  EXPECT_EQ(state().getLevel(), nullptr);
  EXPECT_EQ(env.factory().helperPoolSize(), 0u);
}

}  // namespace
