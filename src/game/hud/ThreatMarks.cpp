/*
 * Marks enemy bots the player can't see. On each frame in play, update takes the player's centre.
 * findThreats keeps the nearest enemies, up to MAX_MARKS, that are chasing or within
 * TOUCH_DISTANCE and not plainly visible. addMark then draws an arrow for each one, pointing from
 * the player toward it. All marks share one pulsing alpha. Leaving play, or a frame with no
 * threats, resets the pulse. The arrow images must load before anything is drawn.
 */
#include "game/hud/ThreatMarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/PlayContext.h"
#include "game/bots/RoamingBot.h"
#include "game/hud/LevelBriefing.h"
#include "game/hud/GuideArrows.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "graphics/Viewport.h"
#include "gui/GameState.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/SpriteManager.h"
#include "world/Level.h"
#include "world/World.h"

namespace {
// The middle of a sprite's image, world pixels.
float centreX(const AnimatedSprite& sprite) {
  const AnimatedSpriteType* look = sprite.getSpriteType();
  // A sprite without an image counts its position as its centre.
  return sprite.getProperties().x + (look ? static_cast<float>(look->getTextureWidth()) / 2.0f : 0.0f);
}
float centreY(const AnimatedSprite& sprite) {
  const AnimatedSpriteType* look = sprite.getSpriteType();
  return sprite.getProperties().y + (look ? static_cast<float>(look->getTextureHeight()) / 2.0f : 0.0f);
}
}  // namespace

void ThreatMarks::update() {
  Level* level = play.getLevel();
  GameGraphics* graphics = play.getGraphics();
  if (!level || !graphics || play.getCurrentState() != GS_GAME_IN_PROGRESS) {
    pulseFrame = 0;
    return;
  }
  const AnimatedSprite& player = level->getSprites().getPlayer();
  playerX = centreX(player);
  playerY = centreY(player);
  if (findThreats(*level) == 0) {
    pulseFrame = 0;
    return;
  }
  GuideArrows& arrows = loader.getThreatArrows();
  // A failed load skips this frame's marks but leaves pulseFrame where it was.
  if (!arrows.load(*graphics->getGUITextureManager())) return;
  const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(pulseFrame++ % PULSE_FRAMES) /
                      static_cast<float>(PULSE_FRAMES);
  const float height = settings.values().reduceFlashes ? 1.0f : 0.5f + 0.5f * std::cos(phase);
  // At the pulse's height this gives 255. At half the period it gives LOW_ALPHA. Reduced flashes
  // hold it at 255.
  const int32_t alpha = LOW_ALPHA + static_cast<int32_t>(std::lround(static_cast<float>(255 - LOW_ALPHA) * height));
  for (int32_t i = 0; i < found; ++i) addMark(*level, arrows, nearest[static_cast<size_t>(i)], alpha);
}

int32_t ThreatMarks::findThreats(const Level& level) {
  // found is the number of entries kept in nearest, rebuilt from zero each frame.
  found = 0;
  const World& world = level.getWorld();
  const Viewport& view = play.getViewport();
  const auto left = static_cast<float>(view.getViewportX()), top = static_cast<float>(view.getViewportY());
  const float right = left + static_cast<float>(view.getViewportWidth());
  const float bottom = top + static_cast<float>(view.getViewportHeight());
  for (const Bot* bot : level.getSprites().getBots()) {
    const RoamingBot* enemy = RoamingBot::asEnemy(*bot);
    if (!enemy) continue;
    const float x = centreX(*enemy), y = centreY(*enemy);
    const Threat threat{x - playerX, y - playerY, std::hypot(x - playerX, y - playerY)};
    // An enemy that isn't chasing counts only within TOUCH_DISTANCE of the player's centre.
    if (!enemy->isChasing() && threat.distance > TOUCH_DISTANCE) continue;
    const bool inView = x >= left && x < right && y >= top && y < bottom;
    // Only an enemy that is both inside the view's world rectangle and clear of fog is skipped.
    // One on screen under fog, or off screen, is marked.
    if (inView && world.isSeenThroughFog(x, y)) continue;
    keepNearest(threat);
  }
  return found;
}

void ThreatMarks::keepNearest(const Threat& threat) {
  // While slots are free, the threat takes the next one and sifts down. Once full, a threat no
  // nearer than the last is dropped, and a nearer one overwrites the last slot and sifts down.
  // With three slots holding 10, 20 and 30, a threat at 15 starts at slot 2, moves 20 into slot 2
  // and lands in slot 1, giving 10, 15, 20.
  int32_t at = found < MAX_MARKS ? found++ : MAX_MARKS;
  if (at == MAX_MARKS && threat.distance >= nearest[MAX_MARKS - 1].distance) return;
  at = std::min(at, MAX_MARKS - 1);
  // Insertion into the short sorted list.
  for (; at > 0 && nearest[static_cast<size_t>(at - 1)].distance > threat.distance; --at) {
    nearest[static_cast<size_t>(at)] = nearest[static_cast<size_t>(at - 1)];
  }
  nearest[static_cast<size_t>(at)] = threat;
}

void ThreatMarks::addMark(const Level& level, const GuideArrows& arrows, const Threat& threat, int32_t alpha) {
  const World& world = level.getWorld();
  const Viewport& view = play.getViewport();
  // At least 1, so an enemy at the player's centre gives a zero direction instead of a division by
  // zero.
  const float length = std::max(threat.distance, 1.0f);
  const float unitX = threat.dx / length, unitY = threat.dy / length;
  // Out from the player along the line to the enemy, while the ground stays lit, short of the
  // enemy itself and inside the screen's margin: where the mark stands.
  const float worldToScreenX = static_cast<float>(view.getViewportOffsetX() - view.getViewportX());
  const float worldToScreenY = static_cast<float>(view.getViewportOffsetY() - view.getViewportY());
  const float minX = static_cast<float>(view.getViewportOffsetX() + SCREEN_MARGIN);
  const float minY = static_cast<float>(view.getViewportOffsetY() + SCREEN_MARGIN);
  const float maxX = static_cast<float>(view.getViewportOffsetX() + view.getViewportWidth() - SCREEN_MARGIN);
  const float maxY = static_cast<float>(view.getViewportOffsetY() + view.getViewportHeight() - SCREEN_MARGIN);
  float reach = 0.0f;
  // Moves LIT_STEP at a time and stops before the first point outside the margin box or under fog.
  // It never comes within MARK_SIZE of the enemy. If the first step fails, reach stays 0 and the
  // mark sits on the player.
  for (float next = LIT_STEP; next < length - MARK_SIZE; next += LIT_STEP) {
    const float x = playerX + unitX * next, y = playerY + unitY * next;
    const float screenX = x + worldToScreenX, screenY = y + worldToScreenY;
    if (screenX < minX || screenX > maxX || screenY < minY || screenY > maxY || !world.isSeenThroughFog(x, y)) break;
    reach = next;
  }
  const float x = playerX + unitX * reach + worldToScreenX;
  const float y = playerY + unitY * reach + worldToScreenY;
  // Shifted by half MARK_SIZE so the arrow image chosen for the enemy's direction is centred on
  // the point found.
  play.getGraphics()->getGUIRenderList()->addRenderItem(arrows.pointing(threat.dx, threat.dy),
                                                        static_cast<int32_t>(std::lround(x)) - MARK_SIZE / 2,
                                                        static_cast<int32_t>(std::lround(y)) - MARK_SIZE / 2, 0, alpha,
                                                        MARK_SIZE, MARK_SIZE, 0.0f);
}
