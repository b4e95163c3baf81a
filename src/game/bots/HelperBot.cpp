/*
 * Runs a helper each frame: it counts its shot cooldown down, finds the nearest roaming enemy in
 * range, and either leaves the flock to shoot it or rejoins the flock and faces the player. Its
 * shots come from the owning factory and go straight into the sprite manager.
 */
#include "game/bots/HelperBot.h"

#include <limits>

#include "game/bots/BotFactory.h"
#include "game/bots/Projectile.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"

namespace {
bool isEnemy(const Bot& bot) {
  return bot.getKind() == SpriteKind::RANDOM_FLOATING_BOT || bot.getKind() == SpriteKind::STEALTH_BOT;
}
}  // namespace

HelperBot::HelperBot(BotFactory& owner, int32_t speed, float x, float y) : HelperBot(owner, speed) { properties.setPosition(x, y); }

void HelperBot::think(SpriteManager& sprites, SpriteBodies& bodies) {
  // The floor check stops the countdown wrapping to the largest int16 during long stretches
  // without a shot.
  if (fireCooldown > std::numeric_limits<int16_t>::min()) --fireCooldown;
  if (Bot* enemy = findNearestEnemy(sprites)) {
    attackEnemy(sprites, bodies, *enemy);
  } else {
    followPlayer(sprites);
  }
}

Bot* HelperBot::findNearestEnemy(const SpriteManager& sprites) const {
  Bot* nearest = nullptr;
  float best = 0.0f;
  for (Bot* bot : sprites.getBots()) {
    if (!isEnemy(*bot)) continue;
    const float distance = (bot->getPosition() - getPosition()).length();
    // Strict less-than keeps the first of equally near enemies; range is tested once, after the
    // scan.
    if (!nearest || distance < best) {
      nearest = bot;
      best = distance;
    }
  }
  return nearest && best <= TARGET_RANGE_FACTOR * properties.collisionWidth ? nearest : nullptr;
}

void HelperBot::attackEnemy(SpriteManager& sprites, SpriteBodies& bodies, Bot& enemy) {
  engaged = true;
  target = &enemy;
  sprites.getFlock().removeMember(*this);
  const Vector2D offset = enemy.getPosition() - getPosition();
  // With a 32-pixel collision width, 25 widths is 800 pixels.
  if (static_cast<float>(attackRangeFactor) * properties.collisionWidth > offset.length()) {
    fireAt(sprites, bodies, enemy.getPosition());
  } else {
    setVelocity(offset.normalised() * properties.speed);
  }
  properties.rotation = offset.angle();
}

void HelperBot::fireAt(SpriteManager& sprites, SpriteBodies& bodies, Vector2D targetPosition) {
  const Vector2D start =
      getPosition() + (targetPosition - getPosition()).normalised() * (properties.collisionWidth + 1.0f);
  if (fireCooldown > 0) return;
  Projectile& shot =
      factory.createProjectileFrom(bodies, SHOT_SPEED, start.x, start.y, targetPosition.x, targetPosition.y);
  // Replaces the factory's lifetime of 30 with 200 steps for a helper's slower shot.
  shot.setLifetime(SHOT_LIFETIME);
  sprites.addBot(shot);
  fireCooldown = FIRE_COOLDOWN;
}

void HelperBot::followPlayer(SpriteManager& sprites) {
  disengage();
  sprites.getFlock().addMember(*this);
  facePlayer(sprites);
}
