/*
 * Tests the parsers that turn key:value data files into screens, the GUI, the game configuration
 * and the level list. Each test writes its file into a scratch folder, or names a path that does
 * not exist. It captures diagnostics only around the parse, then checks the exact diagnostic text
 * alongside the parsed fields. Diagnostic lines start with the file's path and there is one per
 * problem. A missing path key is reported, while a missing number reads as 0 silently. The shipped
 * GUI test changes the working directory so the GUI file's relative paths resolve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ButtonCommands.h"
#include "data/GameConfiguration.h"
#include "data/LevelList.h"
#include "data/ScreenData.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "support/WorkingDirectory.h"

namespace {

// Comparing all six fields as one vector makes a failure print the whole placement; the expected
// values are in the order x, y, z, alpha, width, height.
void expectPlacement(const ImagePlacement& at, const std::vector<int32_t>& expected) {
  EXPECT_EQ((std::vector<int32_t>{at.x, at.y, at.z, at.alpha, at.width, at.height}), expected);
}

// Keeps the buttons' order, so a comparison checks both which buttons a screen has and the order
// they come in.
std::vector<std::wstring> commandsOf(const ScreenData& screen) {
  std::vector<std::wstring> commands;
  for (const ButtonData& button : screen.buttons) commands.push_back(button.command);
  return commands;
}

// Besides QUIT_IMAGE_MO_PATH, the file also lacks RESUME_Z and every QUIT number, yet only the
// path is reported: absent numbers become 0 without a line.
TEST(ScreenParse, AScreenCarriesItsImageAndButtonsAndNamesEachMissingPath) {
  ScratchFolder folder;
  const std::wstring file = folder.write(
      "pause.txt", "PAUSE_MENU_PATH:pause.png\nPAUSE_MENU_X:272\nPAUSE_MENU_Y:184\nPAUSE_MENU_Z:1\n"
                   "PAUSE_MENU_ALPHA:255\nPAUSE_MENU_WIDTH:480\nPAUSE_MENU_HEIGHT:400\n"
                   "RESUME_IMAGE_PATH:resume.png\nRESUME_IMAGE_MO_PATH:resume_mo.png\nRESUME_X:392\nRESUME_Y:330\n"
                   "RESUME_ALPHA:200\nRESUME_WIDTH:240\nRESUME_HEIGHT:60\nQUIT_IMAGE_PATH:quit.png\n");
  // Created after the file is written and before the parse, so only the parser's output is
  // captured.
  DiagnosticsCapture diagnostics;
  const ScreenData pause = parsePauseScreen(file);
  // The wide path from write feeds the parser; the narrow one from path builds the expected prefix
  // of the diagnostic.
  const std::string name = folder.path("pause.txt");
  EXPECT_EQ(diagnostics.takeText(), name + ": QUIT_IMAGE_MO_PATH is missing\n");
  EXPECT_EQ(pause.image.path, L"pause.png");
  expectPlacement(pause.image.placement, {272, 184, 1, 255, 480, 400});
  EXPECT_EQ(commandsOf(pause), (std::vector<std::wstring>{ButtonCommands::RESUME, ButtonCommands::QUIT}));
  EXPECT_EQ(pause.buttons[0].imagePath, L"resume.png");
  EXPECT_EQ(pause.buttons[0].mouseOverImagePath, L"resume_mo.png");
  // RESUME_Z was never written, so z is 0 while the other five fields come from the file.
  expectPlacement(pause.buttons[0].placement, {392, 330, 0, 200, 240, 60});
  EXPECT_EQ(pause.buttons[1].imagePath, L"quit.png");
  EXPECT_EQ(pause.buttons[1].mouseOverImagePath, L"");
  expectPlacement(pause.buttons[1].placement, {0, 0, 0, 0, 0, 0});
}

// An unreadable file gives a single line rather than one per missing key, and the main menu still
// has its four buttons in fixed order.
TEST(ScreenParse, AMissingFileIsOneLineAndEveryButtonWithEmptyValues) {
  DiagnosticsCapture diagnostics;
  const ScreenData menu = parseMainMenu(L"/nonexistent/vexmoor/menu.txt");
  EXPECT_EQ(diagnostics.takeText(), "/nonexistent/vexmoor/menu.txt: cannot be read; using empty values\n");
  EXPECT_EQ(menu.image.path, L"");
  // Where buttons overlap the first one wins the click: the order is part of the screen.
  EXPECT_EQ(commandsOf(menu), (std::vector<std::wstring>{ButtonCommands::EXIT, ButtonCommands::GO_TO_ABOUT_MENU, ButtonCommands::GO_TO_CONTROLS_MENU, ButtonCommands::START}));
  // Every button falls back to an empty image path and an all-zero placement.
  for (const ButtonData& button : menu.buttons) {
    EXPECT_EQ(button.imagePath, L"");
    expectPlacement(button.placement, {0, 0, 0, 0, 0, 0});
  }
}

// The GUI path is relative to the shipped content, so the working directory is switched first; an
// empty capture means every key it reads is present and in range.
TEST(GuiParse, TheShippedGuiParsesWholeAndQuietly) {
  WorkingDirectory inAssets(TestEnvironment::SHIPPED_CONTENT);
  DiagnosticsCapture diagnostics;
  const GuiData gui = parseGui(L"data/GUI/VexmoorGameGUIInit.txt");
  EXPECT_EQ(diagnostics.takeText(), "");
  EXPECT_EQ(gui.cursor.image.path, L"textures/gui/cursor/vexmoor_crosshair.png");
  expectPlacement(gui.cursor.image.placement, {512, 384, 0, 255, 32, 32});
  EXPECT_EQ(gui.mainMenu.image.path, L"textures/gui/overlays/vexmoor_main_menu.png");
  // ASSERT rather than EXPECT, so the indexing of buttons that follows never runs on a short list.
  ASSERT_EQ(gui.mainMenu.buttons.size(), 4u);
  EXPECT_EQ(gui.mainMenu.buttons[0].imagePath, L"textures/gui/buttons/vexmoor_exit_button.png");
  expectPlacement(gui.mainMenu.buttons[0].placement, {548, 570, 0, 255, 240, 60});
  EXPECT_EQ(commandsOf(gui.controls), std::vector<std::wstring>{ButtonCommands::GO_TO_MAIN_MENU});
  expectPlacement(gui.controls.buttons[0].placement, {392, 650, 0, 255, 240, 60});
  EXPECT_EQ(commandsOf(gui.about), std::vector<std::wstring>{ButtonCommands::GO_TO_MAIN_MENU});
  expectPlacement(gui.about.buttons[0].placement, {392, 650, 0, 255, 240, 60});
  EXPECT_EQ(commandsOf(gui.pause), (std::vector<std::wstring>{ButtonCommands::RESUME, ButtonCommands::QUIT}));
  expectPlacement(gui.objective, {192, 254, 0, 255, 640, 260});
}

// TITLE is split at its first colon only, so "TITLE:Moor: the game" keeps "Moor: the game" whole.
TEST(GameConfigurationParse, ReadsEveryKeyFallsBackOnAnUnusableFontSizeAndHoldsAnOversizedOne) {
  ScratchFolder folder;
  const std::wstring file = folder.write(
      "init.txt", "TITLE:Moor: the game\nUSE_FULLSCREEN_MODE:true\nSCREEN_WIDTH:800\nSCREEN_HEIGHT:600\n"
                  "TEXT_FONT_SIZE:18\nFONT_COLOR_RED:1\nFONT_COLOR_GREEN:2\nFONT_COLOR_BLUE:3\nCOLOR_KEY_RED:255\n"
                  "COLOR_KEY_GREEN:0\nCOLOR_KEY_BLUE:254\nVIEWPORT_OFFSET_X:10\nVIEWPORT_OFFSET_Y:64\n");
  DiagnosticsCapture diagnostics;
  const GameConfiguration read = parseGameConfiguration(file);
  EXPECT_EQ(diagnostics.takeText(), "");
  EXPECT_EQ(read.title, L"Moor: the game");
  EXPECT_TRUE(read.fullscreen);
  EXPECT_EQ(read.screenWidth, 800);
  EXPECT_EQ(read.screenHeight, 600);
  EXPECT_EQ(read.textFontSize, 18);
  EXPECT_EQ((std::vector<int32_t>{read.fontColour.red, read.fontColour.green, read.fontColour.blue}),
            (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ((std::vector<int32_t>{read.colourKey.red, read.colourKey.green, read.colourKey.blue}),
            (std::vector<int32_t>{255, 0, 254}));
  EXPECT_EQ(read.viewportOffsetX, 10);
  EXPECT_EQ(read.viewportOffsetY, 64);

  // Each case is a one-key file, the font size expected from it, and the diagnostic expected after
  // the path, or empty for none.
  struct Case {
    std::string content;
    int32_t fontSize;
    std::string line;  // after "<file>: "
  };
  // Shared by the negative size and the file with no TEXT_FONT_SIZE at all, since both fall back
  // the same way.
  const std::string fallsBack = "TEXT_FONT_SIZE must be 1 to 200; using 20";
  // Past the renderer's limit the size is held to it; below 1 or missing it falls back.
  for (const Case& c : {Case{"TEXT_FONT_SIZE:200", 200, ""}, Case{"TEXT_FONT_SIZE:1", 1, ""},
                        Case{"TEXT_FONT_SIZE:201", 200, "TEXT_FONT_SIZE 201 is more than 200; using 200"},
                        Case{"TEXT_FONT_SIZE:-5", 20, fallsBack}, Case{"USE_FULLSCREEN_MODE:TRUE", 20, fallsBack}}) {
    // A fresh capture per case keeps one case's lines out of the next; init.txt is overwritten
    // each time.
    DiagnosticsCapture diagnostics;
    const GameConfiguration sized = parseGameConfiguration(folder.write("init.txt", c.content));
    // For TEXT_FONT_SIZE:201 this expects "<path>: TEXT_FONT_SIZE 201 is more than 200; using 200"
    // and a size of 200, while -5 expects the fallback line and 20.
    EXPECT_EQ(diagnostics.takeText(), c.line.empty() ? "" : folder.path("init.txt") + ": " + c.line + "\n") << c.content;
    EXPECT_EQ(sized.textFontSize, c.fontSize) << c.content;
    EXPECT_FALSE(sized.fullscreen) << c.content;  // only the exact word "true"
  }
}

// An unreadable file reads as empty values, and the font-size check still runs on them, giving a
// second line. isUsableGameConfiguration reports its own single line instead.
TEST(GameConfigurationParse, AMissingFileReadsAsDefaults) {
  DiagnosticsCapture diagnostics;
  const GameConfiguration read = parseGameConfiguration(L"/nonexistent/vexmoor/init.txt");
  EXPECT_EQ(diagnostics.takeText(),
            "/nonexistent/vexmoor/init.txt: cannot be read; using empty values\n"
            "/nonexistent/vexmoor/init.txt: TEXT_FONT_SIZE must be 1 to 200; using 20\n");
  EXPECT_EQ(read.title, L"");
  EXPECT_EQ(read.screenWidth, 0);
  EXPECT_EQ(read.textFontSize, 20);
  EXPECT_EQ(read.viewportOffsetY, 0);
  EXPECT_FALSE(isUsableGameConfiguration(L"/nonexistent/vexmoor/init.txt"));
  // Only the new line is expected, because the earlier takeText already emptied the capture.
  EXPECT_EQ(diagnostics.takeText(), "/nonexistent/vexmoor/init.txt: game configuration not found\n");
}

// The names file lacks LEVEL_THREE and the paths file does not exist. Exactly three levels come
// back, in the order LEVEL_ONE, LEVEL_THREE, LEVEL_TWO, which is why "Third" from LEVEL_TWO is
// last. The unreadable file's line comes before the missing key's line.
TEST(LevelListParse, ThreeLevelsInPlayOrderAndEmptyWhereAFileIsMissing) {
  ScratchFolder folder;
  folder.write("names.txt", "LEVEL_TWO:Third\nLEVEL_ONE:First\n");
  const std::wstring list = folder.write(
      "list.txt", "LEVEL_NAMES_FILE:" + folder.path("names.txt") + "\nLEVEL_PATHS_FILE:" + folder.path("none.txt"));
  DiagnosticsCapture diagnostics;
  const std::vector<LevelListEntry> levels = parseLevelList(list);
  // A file that cannot be read is one line; a key a readable file lacks is one line naming it.
  EXPECT_EQ(diagnostics.takeText(), folder.path("none.txt") + ": cannot be read; using empty values\n" +
                                        folder.path("names.txt") + ": LEVEL_THREE is missing\n");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].name, L"First");
  EXPECT_EQ(levels[1].name, L"");  // LEVEL_THREE, which the names file lacks
  EXPECT_EQ(levels[2].name, L"Third");
  for (const LevelListEntry& level : levels) EXPECT_EQ(level.file, L"");
}

// LEVEL_5 is kept although only the paths file has it, and it gets an empty name and a missing-key
// line. LEVEL_6 is in neither file, so the list stops there and LEVEL_7 and LEVEL_10 are dropped.
TEST(LevelListParse, FurtherLevelsFollowTheThreeInNumberOrderUpToTheFirstGap) {
  ScratchFolder folder;
  // In the files' key order LEVEL_10 would come before LEVEL_4; LEVEL_7 is past the gap at 6.
  folder.write("names.txt", "LEVEL_ONE:a\nLEVEL_TWO:c\nLEVEL_THREE:b\nLEVEL_10:j\nLEVEL_4:d\n");
  folder.write("paths.txt", "LEVEL_ONE:a.txt\nLEVEL_TWO:c.txt\nLEVEL_THREE:b.txt\nLEVEL_4:d.txt\nLEVEL_5:e.txt\nLEVEL_7:g.txt\n");
  const std::wstring list = folder.write(
      "list.txt", "LEVEL_NAMES_FILE:" + folder.path("names.txt") + "\nLEVEL_PATHS_FILE:" + folder.path("paths.txt"));
  DiagnosticsCapture diagnostics;
  const std::vector<LevelListEntry> levels = parseLevelList(list);
  EXPECT_EQ(diagnostics.takeText(), folder.path("names.txt") + ": LEVEL_5 is missing\n");
  ASSERT_EQ(levels.size(), 5u);
  // The files run a, b, c because the three fixed levels play in the order ONE, THREE, TWO.
  const wchar_t* files[] = {L"a.txt", L"b.txt", L"c.txt", L"d.txt", L"e.txt"};
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].file, files[i]) << i;
  EXPECT_EQ(levels[3].name, L"d");
  EXPECT_EQ(levels[4].name, L"");
}

}  // namespace
