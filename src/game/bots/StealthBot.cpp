/*
 * Drives the stealth enemy, whose alpha is recomputed from the player's and its own coordinates
 * each time nearness is checked, and which creeps at the player for a limited number of frames
 * once weakened.
 */
#include "game/bots/StealthBot.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float LURK_FACTOR = 0.0005f;
}  // namespace

StealthBot::StealthBot(RandomSource& random) : RoamingBot(random, 10, 100, 200) {}

StealthBot::StealthBot(RandomSource& random, float x, float y) : StealthBot(random) { placeAndSeed(x, y); }

void StealthBot::think(SpriteManager& sprites, SpriteBodies&) {
  // Lurking needs low hit points and frames left; once lurkFrames reaches 0, it falls back to
  // chasing or wandering.
  if (properties.hitPoints < WEAK_HIT_POINTS && lurkFrames != 0) {
    lurk(sprites);
    return;
  }
  chaseOrWander(sprites, isPlayerNear(sprites));
}

std::unique_ptr<Bot> StealthBot::clone() const { return std::make_unique<StealthBot>(random); }

bool StealthBot::isPlayerNear(const SpriteManager& sprites) {
  const Vector2D player = playerPosition(sprites);
  const float sum = std::fabs(player.x + properties.x) + std::fabs(player.y + properties.y);
  alpha = static_cast<int32_t>(std::min(sum / 2.0f, 255.0f));
  return isPlayerWithin(sprites, CHASE_RADIUS);
}

void StealthBot::lurk(const SpriteManager& sprites) {
  --lurkFrames;
  alpha = LURK_ALPHA;
  chasing = true;
  headForPlayer(sprites, LURK_FACTOR);
}
