/*
 * Builds the autopilot's view of a frame from the game's state and passes it on through a ring of
 * past frames, so decisions rest on a frame seen earlier. look writes the current view into the
 * ring's next slot and returns the oldest slot; see fills that slot, first with the screen,
 * objective and loader state, then, while a game runs, with the player, the view, the ammunition,
 * the helpers, the enemies and the marker. With the fog hiding, enemies and the marker count only
 * where the fog is lifted, and a marker out of sight leaves only the guide arrow's direction or a
 * point estimated from it.
 */
#include "support/AutopilotSight.h"

#include <cmath>

#include "app/GameStateManager.h"
#include "game/bots/BotFactory.h"
#include "game/hud/GuideArrows.h"
#include "game/hud/LevelGuide.h"
#include "graphics/GameGraphics.h"
#include "graphics/OverlayImage.h"
#include "graphics/Viewport.h"
#include "sprites/Bot.h"
#include "sprites/SpriteKind.h"
#include "support/TestEnvironment.h"
#include "script/TileEventScript.h"
#include "world/World.h"

namespace {
constexpr float HALF_MARKER = TileEventScript::MARKER_TILE_SIZE / 2.0f;  // pixels
// Radians between two of the guide arrow's images.
constexpr float ARROW_STEP = 2.0f * static_cast<float>(M_PI) / GuideArrows::DIRECTIONS;
// Pixels from the marker's centre to the arrow's when the arrow stands beside a marker under fog.
constexpr float ARROW_BESIDE = HALF_MARKER + LevelGuide::ARROW_SIZE / 2.0f;

// Snaps a direction to the nearest of the arrow images' steps; dx = 10, dy = 0 gives 0, the
// right-hand image. With y growing downwards, positive angles turn clockwise.
float arrowAngle(float dx, float dy) { return std::round(std::atan2(dy, dx) / ARROW_STEP) * ARROW_STEP; }
}  // namespace

// The ring holds delay + 1 frames; with a delay of 0 it has one slot, and look returns the frame
// it has just written.
AutopilotSight::AutopilotSight(int32_t delayFrames, bool hides)
    : fogHides(hides), delayLine(static_cast<size_t>(delayFrames) + 1) {}

const AutopilotSight::Frame& AutopilotSight::look(TestEnvironment& env) {
  // With a delay of 2 (3 slots): look 1 writes slot 0 and returns it; look 3 writes slot 2 and
  // returns slot 0; look 4 writes slot 0, moves next to 1 and returns slot 1, written two looks
  // earlier.
  see(env, delayLine[next]);
  next = (next + 1) % delayLine.size();
  if (seen < delayLine.size()) ++seen;
  // The oldest frame of the ring: the one written delay frames ago once the ring is full.
  return delayLine[seen < delayLine.size() ? 0 : next];
}

// The slot is reused from delay frames before, so the enemy count and the marker are reset here
// every time.
void AutopilotSight::see(TestEnvironment& env, Frame& frame) const {
  GameStateManager& states = env.state();
  frame.objectiveShown = states.isObjectiveShown();
  frame.inProgress = states.isGameInProgress();
  frame.levelLoads = env.loader().getLevelsLoaded();
  frame.enemyCount = 0;
  frame.marker = MarkerSight::NONE;
  // With no game in progress, the player, view, ammunition and objective fields keep what the slot
  // held before.
  if (!frame.inProgress) return;
  const SpriteProperties& me = env.sprites().getPlayer().getProperties();
  frame.playerX = me.x;
  frame.playerY = me.y;
  frame.viewX = env.viewport().getViewportX();
  frame.viewY = env.viewport().getViewportY();
  frame.ammoInClip = me.ammoInClip;
  frame.ammoReserve = me.ammoReserve;
  frame.helpersLeft = env.factory().helperPoolSize();
  seeEnemies(env, frame);
  seeMarker(env, frame);
}

// The view's corner turns world pixels into screen pixels; the screen is half open, so x equal to
// the screen width is off it.
bool AutopilotSight::isVisible(TestEnvironment& env, float x, float y) const {
  const GameGraphics& screen = *env.game().getGraphics();
  const float screenX = x - static_cast<float>(env.viewport().getViewportX());
  const float screenY = y - static_cast<float>(env.viewport().getViewportY());
  const bool onScreen = screenX >= 0.0f && screenY >= 0.0f && screenX < static_cast<float>(screen.getScreenWidth()) &&
                        screenY < static_cast<float>(screen.getScreenHeight());
  return onScreen && (!fogHides || env.world().isSeenThroughFog(x, y));
}

void AutopilotSight::seeEnemies(TestEnvironment& env, Frame& frame) const {
  for (const Bot* bot : env.sprites().getBots()) {
    // Only these two kinds count as enemies; other bots are never aimed at.
    if (bot->getKind() != SpriteKind::RANDOM_FLOATING_BOT && bot->getKind() != SpriteKind::STEALTH_BOT) continue;
    const SpriteProperties& enemy = bot->getProperties();
    // Once MAX_ENEMIES are held, further visible bots are dropped, in the order the sprite list
    // gives them.
    if (!isVisible(env, enemy.x, enemy.y) || frame.enemyCount == MAX_ENEMIES) continue;
    frame.enemies[frame.enemyCount++] = Enemy{enemy.x, enemy.y, enemy.velocityX, enemy.velocityY};
  }
}

void AutopilotSight::seeMarker(TestEnvironment& env, Frame& frame) const {
  TileEventScript& events = *env.state().getTileEvents();
  frame.objective = events.getEventCounter();
  // A counter outside 1 to EVENTS_PER_LEVEL means no marker is sought, and the marker stays NONE.
  if (frame.objective < 1 || frame.objective > TileEventScript::EVENTS_PER_LEVEL) return;
  const OverlayImage& marker = *events.getEventMarker();
  frame.marker = MarkerSight::SEEN;
  frame.markerX = static_cast<float>(marker.x);
  frame.markerY = static_cast<float>(marker.y);
  // The machine sees the marker's true corner, on screen or not, fog or not.
  if (!fogHides) return;
  // As the level guide tells it: the marker itself when it is on screen and lit; else its arrow.
  const Viewport& view = env.viewport();
  const float centreX = frame.markerX + HALF_MARKER;
  const float centreY = frame.markerY + HALF_MARKER;
  const auto left = static_cast<float>(view.getViewportX());
  const auto top = static_cast<float>(view.getViewportY());
  // The half-marker margin lets the centre lie up to half a tile past each edge, so a marker only
  // partly on screen still counts as on screen.
  const bool onScreen = centreX > left - HALF_MARKER &&
                        centreX < left + static_cast<float>(view.getViewportWidth()) + HALF_MARKER &&
                        centreY > top - HALF_MARKER &&
                        centreY < top + static_cast<float>(view.getViewportHeight()) + HALF_MARKER;
  if (onScreen && env.world().isSeenThroughFog(centreX, centreY)) return;
  const float angle = arrowAngle(centreX - frame.playerX, centreY - frame.playerY);
  // Off screen only the arrow's snapped direction is known; the marker's coordinates from above
  // are left in the frame.
  if (!onScreen) {
    frame.marker = MarkerSight::ARROW;
    frame.arrowAngle = angle;
    return;
  }
  // Under the fog the arrow stands beside the marker and points at it: the marker is a step on.
  const float length = std::max(1.0f, std::hypot(centreX - frame.playerX, centreY - frame.playerY));
  // The arrow sits ARROW_BESIDE from the centre, on the line towards the player.
  const float arrowX = centreX - (centreX - frame.playerX) / length * ARROW_BESIDE;
  const float arrowY = centreY - (centreY - frame.playerY) / length * ARROW_BESIDE;
  // A step of ARROW_BESIDE along the snapped angle, less half a tile, gives the corner. With the
  // player straight left of the marker, the angle is 0 and the estimate lands back on the true
  // corner; otherwise snapping shifts it.
  frame.markerX = arrowX + std::cos(angle) * ARROW_BESIDE - HALF_MARKER;
  frame.markerY = arrowY + std::sin(angle) * ARROW_BESIDE - HALF_MARKER;
}
