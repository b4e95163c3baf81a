/*
 * Hooks the game's start-up and per-frame callbacks to this object. init sets up the hit-point
 * display. Each frame refreshes it, fades text, updates the guide, then sets or clears the overlay
 * aim line.
 */
#include "game/FrameCallbacks.h"

#include <algorithm>

#include "app/Game.h"
#include "game/PlayerAim.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"

void FrameCallbacks::install(Game& game) {
  game.setInitCallback([this](Game& playing) { init(playing); });
  game.setFrameCallback([this](Game& playing) { update(playing); });
}

void FrameCallbacks::init(Game& game) { hitPoints.init(game); }

void FrameCallbacks::update(Game& game) {
  hitPoints.update(game);
  fadeText(*game.getText());
  guide.update(game);
  GameGraphics* graphics = game.getGraphics();
  // With no graphics there is no overlay line to set or clear.
  if (!graphics) return;
  // Only over a level on screen: the player keeps its last position after a level is left, and a
  // line from it would cross the menus.
  if (!game.isLevelLoaded() || !game.getInput()) {
    graphics->setOverlayLine(ScreenLine{});
    return;
  }
  graphics->setOverlayLine(PlayerAim::aimLine(game.getSpriteManager().getPlayer().getProperties(),
                                              game.getViewport(), game.getInput()->getMousePoint()));
}

void FrameCallbacks::fadeText(GameText& text) {
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    TextEntry& entry = text.getTextEntry(i);
    const bool ownColour = entry.red == TextEntry::FONT_COLOR && entry.green == TextEntry::FONT_COLOR &&
                           entry.blue == TextEntry::FONT_COLOR;
    // std::max stops alpha below zero: from 255 it reaches 1 after 127 frames and 0 on the 128th.
    if (entry.fading && !ownColour) entry.alpha = std::max(0, entry.alpha - 2);
  }
}
