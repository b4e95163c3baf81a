#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "app/SdlBackends.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/content/VexmoorSession.h"
#include "graphics/GameGraphics.h"
#include "gui/GameGUI.h"
#include "platform/SdlOS.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/WorkingDirectory.h"

namespace {

// Loads a game configuration from a scratch folder that is the working directory meanwhile; the
// folder has an empty chat file, which every configuration names. The platform services are built
// as the entry point builds them, so the game is a bare one rather than the test environment's.
struct GameConfigurationTest : testing::Test {
  DiagnosticsCapture diagnostics;
  ScratchFolder scratch;
  WorkingDirectory inScratch{scratch.folder()};
  Game game;
  VexmoorSession session;
  VexmoorDataLoader loader{session};

  void SetUp() override {
    write("data/levels/ZombieChat.txt", "");
    game.setDataLoader(&loader);
  }
  void TearDown() override { game.releaseServices(); }
  void write(const std::string& name, const std::string& content) { scratch.write(name, content); }
  void loadGame(const std::string& configuration) {
    write("data/VexmoorGameInit.txt", configuration);
    const GameConfiguration parsed = parseGameConfiguration(L"data/VexmoorGameInit.txt");
    SdlBackends::install(game, parsed, WindowArguments{true});
    loader.loadGame(game, parsed);
  }
  SDL_Window* window() { return dynamic_cast<SdlOS&>(*game.getOS()).getWindowHandle(); }
};

TEST_F(GameConfigurationTest, BuildsTheWindowViewportAndDebugOutputFromTheFile) {
  const ScopedEnvironment data{"XDG_DATA_HOME", scratch.path("data")};
  write("data/vexmoor/DebugOutput.txt", "left from an earlier run");
  loadGame("TITLE:Moor Test\nSCREEN_WIDTH:800\nSCREEN_HEIGHT:600\nVIEWPORT_OFFSET_X:0\nVIEWPORT_OFFSET_Y:64\n"
           "USE_FULLSCREEN_MODE:TRUE\nTEXT_FONT_SIZE:18\n");
  EXPECT_TRUE(diagnostics.reported({}));
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window(), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "Moor Test");
  EXPECT_EQ(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);  // only "true" is full screen
  EXPECT_EQ(game.getGraphics()->getScreenWidth(), 800);

  const Viewport& viewport = game.getViewport();
  EXPECT_EQ(viewport.getViewportWidth(), 800);
  EXPECT_EQ(viewport.getViewportHeight(), 536);
  EXPECT_EQ(viewport.getViewportOffsetX(), 0);
  EXPECT_EQ(viewport.getViewportOffsetY(), 64);

  // Recreated at start in the data folder, and opened early enough to keep the renderer's
  // start-up messages; nothing is written into the content folder.
  EXPECT_FALSE(std::filesystem::exists("DebugOutput.txt"));
  std::stringstream debug;
  debug << std::ifstream(scratch.path("data/vexmoor/DebugOutput.txt")).rdbuf();
  EXPECT_EQ(debug.str().find("left from an earlier run"), std::string::npos);
  EXPECT_NE(debug.str().find("SUCCEEDED"), std::string::npos);
}

TEST_F(GameConfigurationTest, AnUnusableFontSizeFallsBackToTheDefaultAndAnOversizedOneIsHeldToTheLimit) {
  struct Case {
    const char* size;
    const char* line;
  };
  for (const Case& c : {Case{"", "TEXT_FONT_SIZE must be 1 to 200; using 20"},
                        Case{"TEXT_FONT_SIZE:0\n", "TEXT_FONT_SIZE must be 1 to 200; using 20"},
                        Case{"TEXT_FONT_SIZE:100000\n", "TEXT_FONT_SIZE 100000 is more than 200; using 200"}}) {
    game.releaseServices();
    loadGame(std::string("SCREEN_WIDTH:320\nSCREEN_HEIGHT:240\n") + c.size);
    EXPECT_EQ(diagnostics.take(), std::vector<std::string>{std::string("data/VexmoorGameInit.txt: ") + c.line}) << c.size;
  }
}

TEST_F(GameConfigurationTest, TheWindowIconIsTheConfiguredImageAndAMissingOneIsOneLine) {
  const std::string size = "SCREEN_WIDTH:320\nSCREEN_HEIGHT:240\nTEXT_FONT_SIZE:20\n";
  loadGame(size + "WINDOW_ICON_PATH:textures/none.png\n");
  EXPECT_TRUE(diagnostics.reported({"textures/none.png: window icon cannot be loaded: "}));
  EXPECT_NE(window(), nullptr);  // the game goes on with the platform's icon

  // The shipped icon loads; without the key there is no icon and nothing to say.
  for (const char* icon : {"WINDOW_ICON_PATH:" VEXMOOR_ASSETS_DIR "/textures/gui/vexmoor_icon.png\n", ""}) {
    game.releaseServices();
    loadGame(size + icon);
    EXPECT_TRUE(diagnostics.reported({}));
  }
}

TEST_F(GameConfigurationTest, LevelsRegisterInTheOrderOneThreeTwo) {
  write("data/levels/list.txt", "LEVEL_NAMES_FILE:data/levels/names.txt\nLEVEL_PATHS_FILE:data/levels/paths.txt\n");
  write("data/levels/names.txt", "LEVEL_TWO:Third\nLEVEL_ONE:First\nLEVEL_THREE:Second\n");
  write("data/levels/paths.txt", "LEVEL_ONE:one.txt\nLEVEL_TWO:three.txt\nLEVEL_THREE:two.txt\n");
  loader.loadLevelList(game, L"data/levels/list.txt");
  GameStateManager& states = *game.getStateManager();
  ASSERT_EQ(states.getLevels().size(), 3u);
  const std::vector<std::wstring> names = {L"First", L"Second", L"Third"};
  const std::vector<std::wstring> files = {L"one.txt", L"two.txt", L"three.txt"};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(states.getLevels().find(names[i]), i);
    EXPECT_EQ(states.getLevels().at(i).file, files[i]);
  }
}

TEST_F(GameConfigurationTest, AMissingLevelListStillRegistersThreeEmptyLevels) {
  loader.loadLevelList(game, L"data/levels/none.txt");
  // The names and paths keys are simply empty.
  EXPECT_TRUE(diagnostics.reported({"data/levels/none.txt: cannot be read"}));
  EXPECT_EQ(game.getStateManager()->getLevels().size(), 3u);
}

}  // namespace
