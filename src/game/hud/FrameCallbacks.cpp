/*
 * Bundles the HUD, effect and progress objects Vexmoor runs around the game loop and wires them to
 * the game. install registers init and update as the game's callbacks, sets the overlay and adds
 * three event listeners. The destructor removes all of these, so the game never calls into a
 * destroyed member. update runs the per-frame pieces in a fixed order and ends by setting or
 * clearing the aiming line.
 */
#include "game/hud/FrameCallbacks.h"

#include <algorithm>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "game/content/VexmoorSession.h"
#include "game/controls/PlayerAim.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

// Members are built in declaration order, so recorder exists before resultsCard receives it.
FrameCallbacks::FrameCallbacks(Game& playing, VexmoorSession& session)
    : game(playing),
      settings(session.getSettings()),
      overlay(playing, session.getSettings()),
      guide(session.getSettings()),
      threats(playing, session.getSettings()),
      hitFeedback(playing, session.getBotFactory(), session.getSettings()),
      soundCues(playing),
      recorder(playing, session.getProgress()),
      resultsCard(playing, recorder),
      objectiveCard(playing, session.getSettings()),
      records(playing, session.getProgress(), session.getSettings()),
      welcome(playing, session.getProgress()) {}

FrameCallbacks::~FrameCallbacks() {
  game.getEvents().removeListener(hitFeedback);
  game.getEvents().removeListener(soundCues);
  game.getEvents().removeListener(recorder);
  game.getStateManager()->setLevelOverlay(nullptr);
  game.setInitCallback(nullptr);
  game.setFrameCallback(nullptr);
}

void FrameCallbacks::install() {
  // The lambdas capture this, so the object must stay where it is while installed, and copying is
  // deleted.
  game.setInitCallback([this](Game&) { init(); });
  game.setFrameCallback([this](Game&) { update(); });
  game.getStateManager()->setLevelOverlay(&overlay);
  game.getEvents().addListener(hitFeedback);
  game.getEvents().addListener(soundCues);
  game.getEvents().addListener(recorder);
}

void FrameCallbacks::init() { hitPoints.init(game); }

void FrameCallbacks::update() {
  followAmbience();
  hitPoints.update(game, overlay.hudAlpha());
  fadeText(*game.getText());
  guide.update(game);
  threats.update();
  resultsCard.update();
  objectiveCard.update();
  records.update();
  welcome.update();
  GameGraphics* graphics = game.getGraphics();
  // Without graphics the aiming line is left as it was.
  if (!graphics) return;
  // Only in play: a panel (pause, game over, objective, end) covers the level and the line must
  // not cross it, and after a level is left the player keeps its last position.
  const Level* level = game.getLevel();
  if (game.getCurrentState() != GS_GAME_IN_PROGRESS || !game.getInput() || !level || !settings.values().aimingLine) {
    // An empty line clears any line set in an earlier frame.
    graphics->setOverlayLine(ScreenLine{});
    return;
  }
  graphics->setOverlayLine(PlayerAim::aimLine(level->getSprites().getPlayer().getProperties(), game.getViewport(),
                                              game.getInput()->getMousePoint()));
}

void FrameCallbacks::followAmbience() {
  GameAudio* audio = game.getAudio();
  if (!audio) return;
  if (game.isLevelLoaded()) {
    audio->playAmbience();
  } else {
    audio->stopAmbience();
  }
}

void FrameCallbacks::fadeText(GameText& text) {
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    TextEntry& entry = text.getTextEntry(i);
    const bool ownColour = entry.colour == TextEntry::FONT_COLOR;
    // Losing two per frame takes a full 255 down to 0 in 128 frames; max keeps the alpha from
    // going negative.
    if (entry.fading && !ownColour) entry.alpha = std::max(0, entry.alpha - 2);
  }
}
