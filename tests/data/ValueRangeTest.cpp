/*
 * Checks that every number read from a data file is held to a range, with one diagnostic line
 * naming the file and key for each clamp or unreadable value. It also checks that bot placements
 * stop at a cap of 200. Finally, a level and screens built from 32-bit extremes must load and run
 * frames. The range cases share one file that carries every key the parsers ask for, so only the
 * number under test reports. The last test loads its pieces into a test environment in sequence:
 * the viewport, the pause screens, the cursor, the key handler, then the level. It holds a key and
 * steps frames, pausing part-way through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/GameConfiguration.h"
#include "data/LevelData.h"
#include "data/ScreenData.h"
#include "game/content/GuiScreenBuilder.h"
#include "graphics/SdlGraphics.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"

namespace {

// Every number of a data file is held to a range a level can use, whatever the file says; each
// number outside gets one line naming the file and the key.
TEST(ValueRanges, EveryKindOfNumberIsHeldToItsRangeWithOneLine) {
  // parsed runs one parser on the file and returns one field as a float, so int and float fields
  // can share a single table.
  struct Case {
    const char* content;
    std::function<float(const std::wstring&)> parsed;  // the value as the game will use it
    float expected;
    const char* line;  // after "<file>: "
  };
  // These helpers take a pointer to a member and return a function reading that member from one
  // parser's result; auto lets each member keep its own type until the cast.
  auto configuration = [](auto field) {
    return [field](const std::wstring& file) { return static_cast<float>(parseGameConfiguration(file).*field); };
  };
  auto layer = [](auto field) { return [field](const std::wstring& file) { return static_cast<float>(parseTiledLayer(file).*field); }; };
  auto player = [](auto field) { return [field](const std::wstring& file) { return static_cast<float>(parsePlayer(file).*field); }; };
  // The RESUME button is the first button of the pause screen; at throws rather than reading past
  // the end if it were missing.
  auto resume = [](auto field) {
    return [field](const std::wstring& file) { return static_cast<float>(parsePauseScreen(file).buttons.at(0).placement.*field); };
  };
  // Without TEXT_FONT_SIZE the configuration parser reports a fallback line, which would add a
  // second line to every configuration case.
  const std::string font = "TEXT_FONT_SIZE:20\n";
  const std::string everyLevelKey =
      "NUM_COLUMNS:1\nNUM_ROWS:1\nTILE_WIDTH:1\nTILE_HEIGHT:1\nZ_LAYER:0\nTILE_GRID_FILE:\nTILE_TEXTURES_FILE:\n"
      "COLLIDABLE_TILES_FILE:\nFOG_OF_WAR_IMAGE_PATH:\nPLAYER_PATH:\nPLAYER_WIDTH:0\nPLAYER_HEIGHT:0\nPLAYER_X:0\n"
      "PLAYER_Y:0\nPLAYER_ALPHA:0\nPLAYER_VELOCITY_X:0\nPLAYER_VELOCITY_Y:0\nPLAYER_ACCELERATION_X:0\n"
      "PLAYER_ACCELERATION_Y:0\n";
  // Out-of-range integers are first held to 32 bits, so 99999999999 is reported as 2147483647 and
  // then clamped to 16384. VIEWPORT_OFFSET_Y is bounded by the same file's SCREEN_HEIGHT, so 5000
  // becomes 480. For text that is not a number, the value is its leading number: '2x' gives 2,
  // '1.5.2' gives 1.5, and '-5px' gives -5, which is then clamped to 0 with only the not-a-number
  // line.
  const std::vector<Case> cases = {
      {"SCREEN_WIDTH:99999999999", configuration(&GameConfiguration::screenWidth), 16384,
       "SCREEN_WIDTH 2147483647 is more than 16384; using 16384"},
      {"SCREEN_WIDTH:640\nVIEWPORT_OFFSET_X:-2147483648", configuration(&GameConfiguration::viewportOffsetX), 0,
       "VIEWPORT_OFFSET_X -2147483648 is less than 0; using 0"},
      {"SCREEN_HEIGHT:480\nVIEWPORT_OFFSET_Y:5000", configuration(&GameConfiguration::viewportOffsetY), 480,
       "VIEWPORT_OFFSET_Y 5000 is more than 480; using 480"},
      {"COLOR_KEY_GREEN:300", [](const std::wstring& file) { return static_cast<float>(parseGameConfiguration(file).colourKey.green); },
       255, "COLOR_KEY_GREEN 300 is more than 255; using 255"},
      {"NUM_COLUMNS:-2147483648", layer(&TiledLayerData::columns), 0, "NUM_COLUMNS -2147483648 is less than 0; using 0"},
      {"TILE_WIDTH:-32", layer(&TiledLayerData::tileWidth), 0, "TILE_WIDTH -32 is less than 0; using 0"},
      {"Z_LAYER:2147483647", layer(&TiledLayerData::z), 1'000'000, "Z_LAYER 2147483647 is more than 1000000; using 1000000"},
      {"PLAYER_X:2147483648", player(&PlayerData::x), 4'000'000, "PLAYER_X 2147483647 is more than 4000000; using 4000000"},
      {"PLAYER_Y:-4000001", player(&PlayerData::y), -4'000'000, "PLAYER_Y -4000001 is less than -4000000; using -4000000"},
      {"PLAYER_WIDTH:-1", player(&PlayerData::width), 0, "PLAYER_WIDTH -1 is less than 0; using 0"},
      {"PLAYER_ALPHA:256", player(&PlayerData::alpha), 255, "PLAYER_ALPHA 256 is more than 255; using 255"},
      {"PLAYER_VELOCITY_X:1e30", player(&PlayerData::velocityX), 10'000, "PLAYER_VELOCITY_X 1e+30 is more than 10000; using 10000"},
      {"PLAYER_ACCELERATION_Y:-20000.5", player(&PlayerData::accelerationY), -10'000,
       "PLAYER_ACCELERATION_Y -20000.5 is less than -10000; using -10000"},
      {"RESUME_X:2147483000", resume(&ImagePlacement::x), 4'000'000, "RESUME_X 2147483000 is more than 4000000; using 4000000"},
      {"RESUME_HEIGHT:-7", resume(&ImagePlacement::height), 0, "RESUME_HEIGHT -7 is less than 0; using 0"},
      {"RESUME_Z:-2000000", resume(&ImagePlacement::z), -1'000'000, "RESUME_Z -2000000 is less than -1000000; using -1000000"},
      // A value that is not a number is named with it, once, whatever range what is read of it breaks.
      {"NUM_ROWS:abc", layer(&TiledLayerData::rows), 0, "NUM_ROWS: 'abc' is not a number; using 0"},
      {"PLAYER_ALPHA:2x", player(&PlayerData::alpha), 2, "PLAYER_ALPHA: '2x' is not a number; using 2"},
      {"PLAYER_WIDTH:-5px", player(&PlayerData::width), 0, "PLAYER_WIDTH: '-5px' is not a number; using 0"},
      {"PLAYER_VELOCITY_X:1.5.2", player(&PlayerData::velocityX), 1.5f, "PLAYER_VELOCITY_X: '1.5.2' is not a number; using 1.5"},
      {"SCREEN_WIDTH:wide", configuration(&GameConfiguration::screenWidth), 0, "SCREEN_WIDTH: 'wide' is not a number; using 0"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // Every key the loaders ask for, so that only the number is reported (the last of a key wins).
    const std::wstring file = folder.write("file.txt", font + "PAUSE_MENU_PATH:p\nRESUME_IMAGE_PATH:r\nRESUME_IMAGE_MO_PATH:m\n"
                                                               "QUIT_IMAGE_PATH:q\nQUIT_IMAGE_MO_PATH:n\n" + everyLevelKey + c.content);
    // A capture per case, opened after writing, so only that parse's lines are compared.
    DiagnosticsCapture diagnostics;
    // EXPECT_FLOAT_EQ allows a few units of rounding; the integer results used, up to 4,000,000,
    // are exact in a float.
    EXPECT_FLOAT_EQ(c.parsed(file), c.expected);
    // Exactly one line, with the path prefix and a trailing newline.
    EXPECT_EQ(diagnostics.takeText(), folder.path("file.txt") + ": " + c.line + "\n");
  }
}

TEST(ValueRanges, ALevelPlacesAtMostItsBotCap) {
  ScratchFolder folder;
  std::string groups;
  // The second field of each group is its count, so three groups of 90 ask for 270 bots.
  for (int group = 0; group < 3; ++group) groups += "3,90,5,5\n";  // 270 bots asked for
  const std::wstring file = folder.write("bots.txt", groups);
  DiagnosticsCapture diagnostics;
  const BotPlacements placements = parseBotPlacements(file);
  // A single line for the whole file, although only the third group is cut.
  EXPECT_TRUE(diagnostics.reported({folder.path("bots.txt") + ": more than 200 bots; the groups past them place fewer or none"}));
  ASSERT_EQ(placements.groups.size(), 3u);
  // The cap is filled group by group: 90 + 90 = 180 leaves 20 of the 200 for the third group.
  EXPECT_EQ(placements.groups[0].count, 90u);
  EXPECT_EQ(placements.groups[1].count, 90u);
  EXPECT_EQ(placements.groups[2].count, 20u);
}

// The numbers that once overflowed (a view that squares the player's distance, a screen minus its
// offset, columns times the tile width, a button or cursor at the edge of the 32-bit range) load
// and play; the sanitized build checks that no arithmetic on the way overflows.
TEST(ValueRanges, ALevelAndScreensOfExtremeNumbersLoadAndPlay) {
  // Shipped content lets the player's texture path resolve; the 320 x 240 screen is the one the
  // viewport is compared against.
  TestEnvironment environment(320, 240, TestEnvironment::SHIPPED_CONTENT);
  const ScratchFolder& folder = environment.scratch();
  folder.write("layer.txt", "NUM_COLUMNS:-2147483648\nNUM_ROWS:2147483647\nTILE_WIDTH:2147483647\nTILE_HEIGHT:32\n");
  folder.write("player.txt", "PLAYER_PATH:textures/world/sprites/player.png\nPLAYER_WIDTH:2147483647\n"
                             "PLAYER_HEIGHT:32\nPLAYER_X:2147483647\nPLAYER_Y:-2147483648\nPLAYER_VELOCITY_X:1e38\n");
  folder.write("pause.txt", "RESUME_X:2147483647\nRESUME_WIDTH:2147483647\nQUIT_X:-2147483648\nQUIT_Y:2147483647\n");
  folder.write("cursor.txt", "X_COORDINATE:2147483647\nCURSOR_WIDTH:2147483647\nCURSOR_HEIGHT:-2147483648\n");
  // The width is clamped to 16384 and the offset to 0, the two values the viewport checks at the
  // end read back.
  folder.write("init.txt", "SCREEN_WIDTH:2147483647\nSCREEN_HEIGHT:240\nVIEWPORT_OFFSET_X:-2147483648\n");
  // The level file only points at the layer and player files; every other level key reads as
  // missing.
  folder.write("level.txt", "TILE_LAYER_PATH:" + folder.path("layer.txt") + "\nPLAYER_PATH:" + folder.path("player.txt"));

  DiagnosticsCapture diagnostics;
  Game& game = environment.game();
  TextureManager& textures = *environment.graphics().getGUITextureManager();
  environment.loader().loadViewport(game.getViewport(), parseGameConfiguration(folder.widePath("init.txt")));
  // A default EndScreenData stands beside the extreme pause file, so only the pause buttons carry
  // extreme numbers.
  GuiScreenBuilder::addPauseScreens(game, textures, parsePauseScreen(folder.widePath("pause.txt")), EndScreenData{});
  GuiScreenBuilder::addCursor(game, textures, parseCursor(folder.widePath("cursor.txt")));
  environment.registerKeyHandler();
  // The level is appended to the level list and loaded by its index 0.
  environment.state().getLevels().add({L"extreme", folder.widePath("level.txt"), {}});
  environment.state().loadLevel(game, 0);
  // Holding D walks the player right for 20 frames; step must report success for each run.
  environment.input().hold({'D'});
  EXPECT_TRUE(environment.step(20));
  // Paused frames draw the pause screen with its buttons at the edge of the range.
  environment.state().setCurrentState(GS_PAUSED);
  EXPECT_TRUE(environment.step(10));
  EXPECT_EQ(environment.viewport().getViewportOffsetX(), 0);
  EXPECT_EQ(environment.viewport().getViewportWidth(), 16384);
  // PLAYER_X of 2147483647 is clamped to 4,000,000, and walking right can only leave x at or past
  // it.
  EXPECT_GE(environment.sprites().getPlayer().getProperties().x, 4'000'000.0f);  // from the range's end, walking right
  // Empties the capture without comparing, since each clamp here already has its own case in the
  // range table.
  diagnostics.take();  // every clamp above reports, as the other test checks line by line
}

}  // namespace
