#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "graphics/RenderItemSource.h"
#include "gui/Cursor.h"
#include "gui/GameState.h"
#include "gui/GameStateSource.h"
#include "gui/ScreenGUI.h"
#include "platform/MouseEventHandler.h"

class ButtonEventHandler;

// The screen shown in each game state and the cursor. Which screen is live follows from the
// current state alone, which the states it is given tell (not owned; they outlive the GUI).
class GameGUI : public MouseEventHandler, public RenderItemSource {
 public:
  explicit GameGUI(const GameStateSource& states) : states(states) {}

  // Owns the screen; a second screen for the same state replaces (and releases) the first.
  void addScreenGUI(GameState state, std::unique_ptr<ScreenGUI> screen);
  // The screen of a state, or nothing when the state has none.
  ScreenGUI* getScreen(GameState state) const;
  const std::map<GameState, std::unique_ptr<ScreenGUI>>& getScreens() const { return screens; }
  void setCursor(std::unique_ptr<Cursor> newCursor) { cursor = std::move(newCursor); }
  Cursor* getCursor() { return cursor.get(); }
  // Gives the handler (not owned) to every button present now; screens added later get none.
  void registerButtonEventHandler(ButtonEventHandler* handler);
  void updateMouseOver(int32_t mouseX, int32_t mouseY, GameState state);
  // Fires the button under the mouse on the current state's screen; false when none fired.
  bool checkCurrentScreenForAction();
  // Back to front: the current screen's images, its buttons, then the cursor (also while exiting).
  void addRenderItemsToRenderList(RenderList& list);
  void addRenderItems(RenderList&, RenderList& guiList) override { addRenderItemsToRenderList(guiList); }
  // The cursor follows the mouse; the current screen's buttons learn what is under it, and a
  // click fires the button there.
  void handleMouseEvents(MousePoint mouse, bool clicked) override;

 private:
  const GameStateSource& states;
  std::map<GameState, std::unique_ptr<ScreenGUI>> screens;
  std::unique_ptr<Cursor> cursor;
};
