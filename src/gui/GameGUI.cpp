/*
 * Routes mouse input and drawing to the screen keyed by whatever state the state source reports at
 * each call, plus the cursor.
 */
#include "gui/GameGUI.h"

#include "graphics/RenderList.h"

void GameGUI::addScreenGUI(GameState state, std::unique_ptr<ScreenGUI> screen) {
  screens[state] = std::move(screen);
}

ScreenGUI* GameGUI::getScreen(GameState state) const {
  const auto found = screens.find(state);
  return found == screens.end() ? nullptr : found->second.get();
}

void GameGUI::registerButtonEventHandler(ButtonEventHandler* handler) {
  for (const auto& [state, screen] : screens) screen->registerButtonEventHandler(handler);
}

void GameGUI::updateMouseOver(int32_t mouseX, int32_t mouseY, GameState state) {
  if (ScreenGUI* screen = getScreen(state)) screen->updateMouseOver(mouseX, mouseY);
}

bool GameGUI::checkCurrentScreenForAction() {
  ScreenGUI* screen = getScreen(states.getCurrentState());
  // A state without a screen counts as nothing fired.
  return screen && screen->fireButtonCommand();
}

void GameGUI::addRenderItemsToRenderList(RenderList& list) {
  const GameState state = states.getCurrentState();
  // The exit state's screen is skipped, while the cursor below is still drawn.
  if (state != GS_EXIT_GAME) {
    if (const ScreenGUI* screen = getScreen(state)) screen->addRenderItemsToRenderList(list);
  }
  if (cursor) cursor->addRenderItemToRenderList(list);
}

void GameGUI::handleMouseEvents(MousePoint mouse, bool clicked) {
  if (cursor) {
    cursor->setX(mouse.x);
    cursor->setY(mouse.y);
  }
  // Mouse-over is updated before the click is checked, so a click fires the button under the new
  // position.
  updateMouseOver(mouse.x, mouse.y, states.getCurrentState());
  if (clicked) checkCurrentScreenForAction();
}
