/*
 * Loads the shipped GUI configuration and checks what it builds: the set of states that have
 * screens, button order and texture ids, where the images and buttons sit, pixels of drawn frames,
 * and image files matching their drawn sizes. Other tests build single screens from fixtures or
 * from explicit data through GuiScreenBuilder, or load a missing configuration and check that each
 * problem is reported and the screens are still built. Texture ids are given in load order, so
 * several checks depend on the order in which the loader asks for images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/Pixels.h"
#include "support/PictureAssertions.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "game/screens/ResultsCard.h"
#include "graphics/GameGraphics.h"
#include "gui/Button.h"
#include "gui/GameGUI.h"
#include "data/ScreenData.h"
#include "game/content/GuiScreenBuilder.h"
#include "graphics/SdlGraphics.h"
#include "support/DiagnosticsCapture.h"
#include "script/TileEventScript.h"

namespace {

// The fixture loads the shipped game before each test; gui refers to that game's GUI.
class ShippedGui : public testing::Test {
 protected:
  void SetUp() override { test.loadShippedGame(); }
  ScreenGUI& screen(GameState state) {
    ScreenGUI* found = gui.getScreen(state);
    EXPECT_NE(found, nullptr) << state;
    return *found;
  }
  // Texture ids are indexes into the GUI texture manager's path table, so this turns a drawn id
  // back into the file it was loaded from.
  std::wstring pathOf(uint32_t id) {
    return test.game().getGraphics()->getGUITextureManager()->getPathTable().getStringFromIndex(id);
  }
  TestEnvironment test{TestEnvironment::shippedGame()};
  GameGUI& gui = *test.game().getGUI();
};

TEST_F(ShippedGui, HasAScreenForExactlyTheMenuAndPlayStatesAndACursor) {
  std::set<int32_t> states;
  for (const auto& [state, screen] : gui.getScreens()) states.insert(state);
  // States are compared as plain numbers, so both an extra screen and a missing one fail the test.
  EXPECT_EQ(states, (std::set<int32_t>{0, 2, 5, 6, 7, 8, 9, 12, 14, 15, 16}));
  ASSERT_NE(gui.getCursor(), nullptr);
  // The cursor's image is requested before any screen's, so it gets id 0.
  EXPECT_EQ(gui.getCursor()->getActiveCursorId(), 0u);  // the first image loaded
  EXPECT_EQ(gui.getCursor()->getImageIds(), std::vector<uint32_t>{0});
  // A screen is registered for play, but it holds nothing to draw.
  EXPECT_TRUE(screen(GS_GAME_IN_PROGRESS).getButtons().empty());
  EXPECT_TRUE(screen(GS_GAME_IN_PROGRESS).getOverlayImages().empty());
}

TEST_F(ShippedGui, MainMenuButtonsComeInOrderWithTexturesInLoadOrder) {
  const ScreenGUI& menu = screen(GS_MAIN_MENU);
  std::vector<std::wstring> commands;
  for (const auto& button : menu.getButtons()) commands.push_back(button->getCommand());
  // The order here is the order in which buttons were loaded. Index 4 (Options) is used again by
  // the pause screen test.
  EXPECT_EQ(commands, (std::vector<std::wstring>{ButtonCommands::EXIT, ButtonCommands::GO_TO_ABOUT_MENU,
                                                 ButtonCommands::GO_TO_CONTROLS_MENU, ButtonCommands::START,
                                                 ButtonCommands::GO_TO_OPTIONS_MENU, ButtonCommands::CONTINUE,
                                                 ButtonCommands::NEW_GAME, ButtonCommands::GO_TO_RECORDS_MENU}));
  // No two buttons share a pixel, and each lies below the title, on the screen.
  const auto& buttons = menu.getButtons();
  // Buttons count both edges as inside, so a button spans x..x+width. Being apart therefore needs
  // a strict gap; for example, a button ending at 100 and one starting at 100 share a pixel and
  // fail.
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Button& one = *buttons[i];
    EXPECT_GE(one.getY(), 300);
    // Each button must end within 1024 by 768, the size the bounds here assume.
    EXPECT_LE(one.getX() + one.getWidth(), 1024);
    EXPECT_LE(one.getY() + one.getHeight(), 768);
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Button& other = *buttons[j];
      const bool apart = one.getX() + one.getWidth() < other.getX() || other.getX() + other.getWidth() < one.getX() ||
                         one.getY() + one.getHeight() < other.getY() || other.getY() + other.getHeight() < one.getY();
      EXPECT_TRUE(apart) << WideText::narrow(one.getCommand()) << " and " << WideText::narrow(other.getCommand());
    }
  }
  ASSERT_EQ(menu.getOverlayImages().size(), 1u);
  EXPECT_EQ(menu.getOverlayImages()[0]->imageId, 1u);
  // The menu image took id 1, so the button textures start at 2 as a normal and mouse-over pair
  // per button: EXIT gets 2 and 3, GO_TO_ABOUT_MENU gets 4 and 5, and so on up to 17.
  uint32_t id = 2;
  for (const auto& button : menu.getButtons()) {
    EXPECT_EQ(button->getNormalTextureId(), id++);
    EXPECT_EQ(button->getMouseOverTextureId(), id++);
  }
}

TEST_F(ShippedGui, ControlsScreenAddsTheKeyListAtItsFixedPlace) {
  const auto& images = screen(GS_CONTROLS_MENU).getOverlayImages();
  ASSERT_EQ(images.size(), 2u);
  // The key list is added after the backdrop, so it is the second overlay.
  const OverlayImage& keys = *images[1];
  EXPECT_EQ(pathOf(keys.imageId), L"textures/gui/overlays/vexmoor_controls_overlay2.png");
  EXPECT_EQ(keys.x, 200);
  EXPECT_EQ(keys.y, 125);
  // It shares the backdrop's depth, so drawing order alone puts it above the backdrop.
  EXPECT_EQ(keys.z, images[0]->z);
  EXPECT_EQ(keys.alpha, 255);
  EXPECT_EQ(keys.width, 704);
  EXPECT_EQ(keys.height, 488);
  EXPECT_EQ(screen(GS_CONTROLS_MENU).getButtons().front()->getCommand(), ButtonCommands::GO_TO_MAIN_MENU);
  EXPECT_EQ(screen(GS_ABOUT_MENU).getButtons().front()->getCommand(), ButtonCommands::GO_TO_MAIN_MENU);
}

TEST_F(ShippedGui, ControlsKeyPanelAndBackButtonAreCentredOnTheScreen) {
  const ScreenGUI& controls = screen(GS_CONTROLS_MENU);
  // The halved width is a double, so an odd screen width leaves a .5 centre rather than rounding
  // it down.
  const double middle = test.game().getGraphics()->getScreenWidth() / 2.0;
  const OverlayImage& keys = *controls.getOverlayImages()[1];
  const auto image = Pixels::load("textures/gui/overlays/vexmoor_controls_overlay2.png");
  ASSERT_TRUE(image.has_value());
  // The panel is what is not the colour key; the image's place on the screen is fixed.
  int left = image->width(), right = -1;
  // Scans every row for the leftmost and rightmost pixels that are not the colour key. This
  // measures the visible panel inside the image file, not the file's width.
  for (int y = 0; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) {
      if (image->at(x, y) == 0xFFFF00FFu) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // Fails if the image is nothing but the colour key, since left would then stay above right.
  ASSERT_GE(right, left);
  // Right is inclusive, so the panel's width is right - left + 1. For example, left 10 and right
  // 19 give a centre 15 pixels into the image, which is then moved by keys.x and allowed to be off
  // by up to one pixel.
  EXPECT_NEAR(keys.x + (left + right + 1) / 2.0, middle, 1.0);
  const Button& back = *controls.getButtons().front();
  EXPECT_NEAR(back.getX() + back.getWidth() / 2.0, middle, 1.0);
}

TEST_F(ShippedGui, GameOverAndEndScreensHaveTheirOwnQuitButtonsWherePauseHasIts) {
  const ScreenGUI& pause = screen(GS_PAUSED);
  ASSERT_EQ(pause.getButtons().size(), 3u);
  EXPECT_EQ(pause.getButtons()[0]->getCommand(), ButtonCommands::RESUME);
  const Button& pauseQuit = *pause.getButtons()[1];
  // The main menu's Options button, placed on the pause screen.
  const Button& pauseOptions = *pause.getButtons()[2];
  // Index 4 is Options in the main menu order checked above.
  const Button& menuOptions = *screen(GS_MAIN_MENU).getButtons()[4];
  EXPECT_EQ(pauseOptions.getCommand(), ButtonCommands::GO_TO_OPTIONS_MENU);
  EXPECT_EQ(pauseOptions.getNormalTextureId(), menuOptions.getNormalTextureId());
  // Same texture, but the pause screen gives it its own height.
  EXPECT_NE(pauseOptions.getY(), menuOptions.getY());
  EXPECT_EQ(pauseQuit.getCommand(), ButtonCommands::QUIT);
  const ScreenGUI& over = screen(GS_GAME_OVER);
  const ScreenGUI& end = screen(GS_GAME_END);
  // Game over also offers Try again, where the pause screen has Options.
  ASSERT_EQ(over.getButtons().size(), 2u);
  const Button& tryAgain = *over.getButtons()[1];
  EXPECT_EQ(tryAgain.getCommand(), ButtonCommands::TRY_AGAIN);
  EXPECT_EQ(tryAgain.getX(), pauseOptions.getX());
  EXPECT_EQ(tryAgain.getY(), pauseOptions.getY());
  // Game over has Quit and Try again; the end screen has only Quit.
  for (const ScreenGUI* shown : {&over, &end}) {
    ASSERT_EQ(shown->getButtons().size(), shown == &over ? 2u : 1u);
    const Button& quit = *shown->getButtons()[0];
    // Each screen owns its own Button objects, so the mouse-over state of one screen never shows
    // on another (see the hover check below).
    EXPECT_NE(&quit, &pauseQuit);
    EXPECT_EQ(quit.getCommand(), ButtonCommands::QUIT);
    EXPECT_EQ(quit.getNormalTextureId(), pauseQuit.getNormalTextureId());
    EXPECT_EQ(quit.getMouseOverTextureId(), pauseQuit.getMouseOverTextureId());
    EXPECT_EQ(quit.getX(), pauseQuit.getX());
    EXPECT_EQ(quit.getY(), pauseQuit.getY());
    EXPECT_EQ(quit.getWidth(), pauseQuit.getWidth());
    // The panel, where the pause image is; the end screen's over a backdrop filling the screen.
    const OverlayImage& panel = *shown->getOverlayImages().back();
    EXPECT_EQ(panel.x, pause.getOverlayImages()[0]->x);
    EXPECT_EQ(panel.y, pause.getOverlayImages()[0]->y);
  }
  ASSERT_EQ(over.getOverlayImages().size(), 1u);
  EXPECT_EQ(pathOf(over.getOverlayImages()[0]->imageId), L"textures/gui/overlays/vexmoor_game_over_overlay.png");
  ASSERT_EQ(end.getOverlayImages().size(), 2u);
  EXPECT_EQ(pathOf(end.getOverlayImages()[0]->imageId), L"textures/gui/overlays/vexmoor_game_end_backdrop.png");
  EXPECT_EQ(end.getOverlayImages()[0]->width, test.game().getGraphics()->getScreenWidth());
  EXPECT_EQ(pathOf(end.getOverlayImages()[1]->imageId), L"textures/gui/overlays/vexmoor_game_end_overlay.png");

  // The point is inside Quit on all three screens, but only the game over screen's buttons are
  // updated.
  gui.updateMouseOver(pauseQuit.getX() + 1, pauseQuit.getY() + 1, GS_GAME_OVER);
  EXPECT_TRUE(over.getButtons()[0]->isMouseOver());
  EXPECT_FALSE(end.getButtons()[0]->isMouseOver());
  EXPECT_FALSE(pauseQuit.isMouseOver());
}

// As the player sees them: the end screen is a win over the moor, not the game over on grey.
TEST_F(ShippedGui, TheEndScreenShowsAWinOverThePictureOfTheMoor) {
  // The panel's placement comes from the shipped pause file itself, so the title band follows any
  // change to that file.
  const ImagePlacement panel = parsePauseScreen(L"data/GUI/VexmoorPauseInit.txt").image.placement;
  constexpr uint32_t AMBER = 0xFFE8C068, BLOOD = 0xFFC44034;  // the titles' colours
  // Sets the state, runs one full frame and returns the pixels on screen.
  const auto shownIn = [&](GameState state) {
    test.state().setCurrentState(state);
    test.step();
    return test.screen();
  };
  const Pixels over = shownIn(GS_GAME_OVER);
  const Pixels end = shownIn(GS_GAME_END);
  // The title band of the panel: a red GAME OVER, an amber VICTORY.
  const int titleTop = panel.y + 30, titleHeight = 80;
  EXPECT_TRUE(over.any(panel.x, titleTop, panel.width, titleHeight, BLOOD, 12));
  EXPECT_FALSE(over.any(panel.x, titleTop, panel.width, titleHeight, AMBER, 12));
  EXPECT_TRUE(end.any(panel.x, titleTop, panel.width, titleHeight, AMBER, 12));
  EXPECT_FALSE(end.any(panel.x, titleTop, panel.width, titleHeight, BLOOD, 12));
  // Left of the panel (clear of the cursor in the top-left corner): the clear colour under the
  // game over, a picture under the end screen.
  EXPECT_TRUE(over.all(20, 300, panel.x - 40, 200, SdlGraphics::CLEAR_COLOR));
  EXPECT_FALSE(end.any(20, 300, panel.x - 40, 200, SdlGraphics::CLEAR_COLOR));
}

TEST(EndScreen, ContentWithoutItsOwnImagesShowsTheGameOverImageThere) {
  TestEnvironment test(1024, 768, TestEnvironment::SHIPPED_CONTENT);
  GameGUI& gui = *test.game().getGUI();
  // An empty EndScreenData gives the end screen no images of its own.
  GuiScreenBuilder::addPauseScreens(test.game(), *test.game().getGraphics()->getGUITextureManager(),
                                    parsePauseScreen(L"data/GUI/VexmoorPauseInit.txt"), EndScreenData{});
  const auto& end = gui.getScreen(GS_GAME_END)->getOverlayImages();
  ASSERT_EQ(end.size(), 1u);
  // The end screen draws the game over overlay's texture id, so no second image is loaded.
  EXPECT_EQ(end[0]->imageId, gui.getScreen(GS_GAME_OVER)->getOverlayImages()[0]->imageId);
}

// Every image the screens name exists at the size it is drawn, and every button's mouse-over
// image differs from its normal one.
TEST_F(ShippedGui, EveryImageIsShippedAtItsDrawnSize) {
  auto expectSize = [](const std::wstring& path, int32_t width, int32_t height) {
    EXPECT_TRUE(hasImageSize(path, width, height));
  };
  int checked = 0;
  for (const auto& [state, shown] : gui.getScreens()) {
    // The objective screen draws the state manager's overlay, whose image is set when an objective
    // is reached; its card is measured separately below.
    if (state == GS_OBJECTIVE) continue;
    for (const OverlayImage* image : shown->getOverlayImages()) {
      expectSize(pathOf(image->imageId), image->width, image->height);
      ++checked;
    }
    for (const auto& button : shown->getButtons()) {
      EXPECT_NE(button->getNormalTextureId(), button->getMouseOverTextureId());
      expectSize(pathOf(button->getNormalTextureId()), button->getWidth(), button->getHeight());
      expectSize(pathOf(button->getMouseOverTextureId()), button->getWidth(), button->getHeight());
      checked += 2;
    }
  }
  const Cursor& cursor = *gui.getCursor();
  // Only the active cursor image is measured.
  expectSize(pathOf(cursor.getActiveCursorId()), cursor.getWidth(), cursor.getHeight());
  // The card every shipped level's script names (the checker measures whatever a script names).
  const OverlayImage& objective = *screen(GS_OBJECTIVE).getOverlayImages().front();
  expectSize(L"textures/gui/objectives/objective_card.png", objective.width, objective.height);
  // Counts one check per overlay and two per button. A screen that loses or gains images changes
  // the total even when every size is right.
  EXPECT_EQ(checked, 45);
  // Drawn by the game over a finished level, not by a screen.
  expectSize(ResultsCard::PANEL_IMAGE, ResultsCard::PANEL_WIDTH, ResultsCard::PANEL_HEIGHT);
}

TEST(GuiLoader, TheObjectiveScreenShowsTheTileEventsOwnOverlayWhereTheFilePlacesIt) {
  TestEnvironment test{1024, 768};
  Game& game = test.game();
  // The fixture places the objective card at x 300.
  GuiScreenBuilder::addObjectiveScreen(game, parseObjectivePlacement((TestEnvironment::FIXTURES / "gui/objective_at_300.txt").wstring()));
  OverlayImage& overlay = game.getStateManager()->getObjectiveOverlay();
  const ScreenGUI& objective = *game.getGUI()->getScreen(GS_OBJECTIVE);
  ASSERT_EQ(objective.getOverlayImages().size(), 1u);
  // Same address: the screen holds the state manager's overlay itself, so later changes to it are
  // drawn.
  EXPECT_EQ(objective.getOverlayImages()[0], &overlay);
  EXPECT_TRUE(objective.getButtons().empty());

  overlay.imageId = 7;  // what the state manager does when an objective is reached
  game.getStateManager()->setCurrentState(GS_OBJECTIVE);
  const std::vector<RenderItem> items = test.guiItemsNow();
  ASSERT_EQ(items.size(), 1u);  // no cursor was loaded
  EXPECT_EQ(items[0].textureId, 7u);
  // Position, depth, alpha and size all come from the fixture file, and the image comes from the
  // id set above.
  EXPECT_EQ(items[0].x, 300);
  EXPECT_EQ(items[0].y, 40);
  EXPECT_EQ(items[0].z, 4);
  EXPECT_EQ(items[0].alpha, 220);
  EXPECT_EQ(items[0].width, 560);
  EXPECT_EQ(items[0].height, 200);
}

TEST(GuiLoader, AMissingFileIsReportedOnceAndTheScreensAreStillBuilt) {
  TestEnvironment test{1024, 768};
  Game& game = test.game();
  // Collects the diagnostics reported from here on, so they can be checked.
  DiagnosticsCapture diagnostics;
  test.loader().loadGUI(game, L"/nonexistent/vexmoor/VexmoorGameGUIInit.txt");
  // The configuration, then the images the loader names itself (not in this folder), each once.
  const std::vector<std::string> namedImages = {"vexmoor_controls_overlay2.png: image cannot be loaded",
                                                "vexmoor_game_over_overlay.png: image cannot be loaded",
                                                "vexmoor_try_again_button.png: image cannot be loaded",
                                                "vexmoor_try_again_button_mo.png: image cannot be loaded",
                                                "vexmoor_options_button.png: image cannot be loaded",
                                                "vexmoor_options_button_mo.png: image cannot be loaded",
                                                "vexmoor_continue_button.png: image cannot be loaded",
                                                "vexmoor_continue_button_mo.png: image cannot be loaded",
                                                "vexmoor_new_game_button.png: image cannot be loaded",
                                                "vexmoor_new_game_button_mo.png: image cannot be loaded",
                                                "vexmoor_records_button.png: image cannot be loaded",
                                                "vexmoor_records_button_mo.png: image cannot be loaded",
                                                "vexmoor_options_backdrop.png: image cannot be loaded",
                                                "vexmoor_key_bindings_backdrop.png: image cannot be loaded",
                                                "vexmoor_records_backdrop.png: image cannot be loaded"};
  // The images the loader names itself, then the configuration file that could not be read.
  std::vector<std::string> expected = namedImages;
  expected.push_back("/nonexistent/vexmoor/VexmoorGameGUIInit.txt: cannot be read");
  EXPECT_TRUE(diagnostics.reported(expected));
  // Eleven screens, as many as the shipped configuration builds, even though nothing was read.
  EXPECT_EQ(game.getGUI()->getScreens().size(), 11u);
  ASSERT_NE(game.getGUI()->getCursor(), nullptr);
  // The cursor is still created, but it carries the texture manager's failed-load id.
  EXPECT_EQ(game.getGUI()->getCursor()->getActiveCursorId(), TextureManager::FAILED_LOAD);

  // A configuration that lacks keys names itself and each missing key.
  test.loader().loadGUI(game, (TestEnvironment::FIXTURES / "gui/only_cursor_missing.txt").wstring());
  // The Options button's images were loaded (and missed) with the first main menu, which lends
  // them to the new one; the rest are missed again.
  expected = namedImages;
  // Drops entries 4 and 5, the Options button's two images, which were already tried with the
  // first main menu and are not reported again.
  expected.erase(expected.begin() + 4, expected.begin() + 6);
  // The named cursor file cannot be read, and each key missing from the configuration is reported
  // on its own line.
  expected.insert(expected.end(), {"no_such_cursor_file.txt: cannot be read",
                                   "only_cursor_missing.txt: MAIN_MENU_INIT_FILE is missing",
                                   "only_cursor_missing.txt: CONTROLS_INIT_FILE is missing",
                                   "only_cursor_missing.txt: ABOUT_INIT_FILE is missing",
                                   "only_cursor_missing.txt: PAUSE_INIT_FILE is missing",
                                   "only_cursor_missing.txt: COMMAND_INIT_FILE is missing"});
  EXPECT_TRUE(diagnostics.reported(expected));
  // Loading again rebuilds the same eleven screens instead of adding more.
  EXPECT_EQ(game.getGUI()->getScreens().size(), 11u);
  game.getStateManager()->setCurrentState(GS_MAIN_MENU);
  EXPECT_EQ(test.guiItemsNow().size(), 10u);  // image, eight buttons and the cursor, all without textures
}

}  // namespace
