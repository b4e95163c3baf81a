/*
 * Checks GameGUI with a test environment: SetUp gives the main menu one image and one button and
 * installs a cursor, and each test reads the texture ids the GUI puts on its render list. The
 * tests follow which screen is drawn for each state, show that mouse-over and clicks reach only
 * the screen of the given or current state, and show that registering a handler reaches only the
 * buttons of screens added before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "gui/GameGUI.h"

namespace {

// The button's x, y, width and height are all 10 or 20, and edges count as inside, so it covers
// 10..30 on both axes and the point (15,15) falls on it. Its mouse-over texture is buttonId + 1.
std::unique_ptr<ScreenGUI> screenWithButton(uint32_t imageId, uint32_t buttonId, const std::wstring& command) {
  auto screen = std::make_unique<ScreenGUI>();
  screen->addOverlayImage(std::make_unique<OverlayImage>(OverlayImage{imageId, 0, 0, 0, 255, 100, 100}));
  auto button = std::make_unique<Button>();
  button->initButton(buttonId, buttonId + 1, 10, 10, 0, 255, 20, 20, false, command);
  screen->addButton(std::move(button));
  return screen;
}

// Collects texture ids in render order, so a whole frame compares as one vector.
std::vector<uint32_t> idsOf(const std::vector<RenderItem>& items) {
  std::vector<uint32_t> ids;
  for (const RenderItem& item : items) ids.push_back(item.textureId);
  return ids;
}

class GameGUITest : public testing::Test {
 protected:
  void SetUp() override {
    gui.addScreenGUI(GS_MAIN_MENU, screenWithButton(1, 2, L"Go To About Menu"));
    auto cursor = std::make_unique<Cursor>();
    // Cursor texture 50 stays clear of every screen id used here, so it always shows up as the
    // last id.
    cursor->initCursor({50}, 50, 0, 0, 0, 255, 32, 32);
    gui.setCursor(std::move(cursor));
  }
  TestEnvironment test{1024, 768};
  Game& game = test.game();
  GameGUI& gui = *game.getGUI();
  VexmoorButtonEventHandler handler{game, test.vexmoorSession(), test.commands()};
};

TEST_F(GameGUITest, DrawsTheCurrentScreenThenTheCursorAndOnlyTheCursorWhileExiting) {
  gui.addScreenGUI(GS_PAUSED, screenWithButton(5, 6, L"Resume"));
  // In the starting state the main menu is drawn as image 1, then button 2, then the cursor on
  // top.
  EXPECT_EQ(idsOf(test.guiItemsNow()), (std::vector<uint32_t>{1, 2, 50}));
  game.getStateManager()->setCurrentState(GS_PAUSED);
  EXPECT_EQ(idsOf(test.guiItemsNow()), (std::vector<uint32_t>{5, 6, 50}));
  // Loading a level has no screen, so only the cursor is drawn.
  game.getStateManager()->setCurrentState(GS_LOADING_LEVEL);
  EXPECT_EQ(idsOf(test.guiItemsNow()), std::vector<uint32_t>{50});
  game.getStateManager()->setCurrentState(GS_EXIT_GAME);
  EXPECT_EQ(idsOf(test.guiItemsNow()), std::vector<uint32_t>{50});
}

TEST_F(GameGUITest, MouseOverAndClicksReachOnlyTheScreenOfTheState) {
  gui.registerButtonEventHandler(&handler);
  gui.updateMouseOver(15, 15, GS_PAUSED);  // no screen: nothing happens
  EXPECT_FALSE(gui.checkCurrentScreenForAction());
  gui.updateMouseOver(15, 15, GS_MAIN_MENU);
  // The hovered button now draws its mouse-over texture, 2 + 1 = 3.
  EXPECT_EQ(idsOf(test.guiItemsNow()), (std::vector<uint32_t>{1, 3, 50}));
  game.getStateManager()->setCurrentState(GS_GAME_OVER);
  // A click uses the current state, not the state passed to updateMouseOver, and game over has no
  // screen here.
  EXPECT_FALSE(gui.checkCurrentScreenForAction());
  game.getStateManager()->setCurrentState(GS_MAIN_MENU);
  EXPECT_TRUE(gui.checkCurrentScreenForAction());
  // The handler switches the state at once, with no frame in between.
  EXPECT_EQ(game.getStateManager()->getCurrentState(), GS_ABOUT_MENU);
}

TEST_F(GameGUITest, AScreenAddedAfterRegistrationHasButtonsWithoutAHandler) {
  gui.registerButtonEventHandler(&handler);
  gui.addScreenGUI(GS_ABOUT_MENU, screenWithButton(3, 4, L"Go To Main Menu"));
  // Only the main menu, added in SetUp, existed when the handler was registered.
  EXPECT_NE(gui.getScreen(GS_MAIN_MENU)->getButtons().front()->getEventHandler(), nullptr);
  EXPECT_EQ(gui.getScreen(GS_ABOUT_MENU)->getButtons().front()->getEventHandler(), nullptr);

  game.getStateManager()->setCurrentState(GS_ABOUT_MENU);
  gui.updateMouseOver(15, 15, GS_ABOUT_MENU);
  EXPECT_TRUE(gui.checkCurrentScreenForAction());  // a button was hit, but it has no handler
  // The hit button had no handler, so the state does not change.
  EXPECT_EQ(game.getStateManager()->getCurrentState(), GS_ABOUT_MENU);
}

}  // namespace
