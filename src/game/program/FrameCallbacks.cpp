/*
 * Runs Vexmoor's per-frame extras around the game loop. The constructor builds each part on the
 * shared play context, the session's settings and the loader. `install` hooks in the overlay and
 * three play-event listeners, and the destructor unhooks that same set. `init` places the
 * hit-point text once, before the loop. `update` then drives the ambience, hit points, text fade,
 * guide, threat marks and screens, and ends by setting or clearing the aiming line.
 */
#include "game/program/FrameCallbacks.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "game/content/VexmoorSession.h"
#include "game/rules/PlayerAim.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

FrameCallbacks::FrameCallbacks(PlayContext& playing, VexmoorSession& session, LevelBriefing& loader)
    : play(playing),
      settings(session.getSettings()),
      overlay(playing, session.getSettings()),
      guide(session.getSettings(), loader),
      threats(playing, session.getSettings(), loader),
      hitFeedback(playing, session.getBotFactory(), session.getSettings()),
      soundCues(playing),
      recorder(playing, session.getProgress()),
      resultsCard(playing, recorder),
      objectiveCard(playing, session.getSettings(), loader),
      records(playing, session.getProgress(), session.getSettings()),
      welcome(playing, session.getProgress()) {}

// The game outlives these members, so the destructor removes the three listeners and the overlay
// pointer that `install` gave the game. Without that, events and the state manager would reach
// destroyed objects.
FrameCallbacks::~FrameCallbacks() {
  play.getEvents().removeListener(hitFeedback);
  play.getEvents().removeListener(soundCues);
  play.getEvents().removeListener(recorder);
  play.getStateManager()->setLevelOverlay(nullptr);
}

void FrameCallbacks::install() {
  play.getStateManager()->setLevelOverlay(&overlay);
  play.getEvents().addListener(hitFeedback);
  play.getEvents().addListener(soundCues);
  play.getEvents().addListener(recorder);
}

void FrameCallbacks::init() { hitPoints.init(play); }

void FrameCallbacks::update() {
  followAmbience();
  // The hit points are drawn with the overlay's current HUD alpha, so they fade in step with it.
  hitPoints.update(play, overlay.hudAlpha());
  fadeText(*play.getText());
  guide.update(play);
  threats.update();
  resultsCard.update();
  objectiveCard.update();
  records.update();
  welcome.update();
  GameGraphics* graphics = play.getGraphics();
  if (!graphics) return;
  // Only in play: a panel (pause, game over, objective, end) covers the level and the line must
  // not cross it, and after a level is left the player keeps its last position.
  const Level* level = play.getLevel();
  if (play.getCurrentState() != GS_GAME_IN_PROGRESS || !play.getInput() || !level || !settings.values().aimingLine) {
    // Any frame without a line sets an empty one, so the previous frame's line does not stay on
    // screen.
    graphics->setOverlayLine(ScreenLine{});
    return;
  }
  graphics->setOverlayLine(PlayerAim::aimLine(level->getSprites().getPlayer().getProperties(), play.getViewport(),
                                              play.getInput()->getMousePoint()));
}

void FrameCallbacks::followAmbience() {
  GameAudio* audio = play.getAudio();
  if (!audio) return;
  if (play.isLevelLoaded()) {
    audio->playAmbience();
  } else {
    audio->stopAmbience();
  }
}

void FrameCallbacks::fadeText(GameText& text) {
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    TextEntry& entry = text.getTextEntry(i);
    // Entries in the font's own colour are skipped. The others lose 2 a frame, clamped at 0: an
    // alpha of 5 goes 3, 1, 0 and then stays 0.
    const bool ownColour = entry.colour == TextEntry::FONT_COLOR;
    if (entry.fading && !ownColour) entry.alpha = std::max(0, entry.alpha - 2);
  }
}
