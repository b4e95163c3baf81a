/*
 * Wandering and chasing for roaming enemies: each frame chaseOrWander steers the body at a near
 * player or counts the current leg down, and a finished leg draws a new direction and length from
 * the shared random source.
 */
#include "game/bots/RoamingBot.h"

#include <cmath>

#include "data/PortableMath.h"
#include "game/bots/RandomSource.h"
#include "sprites/SpriteKind.h"

namespace {
constexpr float CHASE_FACTOR = 0.03f;
constexpr double WANDER_TURNS = 10.0 * 3.1415927;  // radians covered by the random range
}  // namespace

void RoamingBot::placeAndSeed(float x, float y) {
  properties.setPosition(x, y);
  random.seedFromClock();
  pickRandomCycles();
}

void RoamingBot::pickRandomCycles() {
  // Inclusive bounds: minCycles 2 and maxCycles 20 take the draw modulo 19, giving 2..20.
  cyclesRemaining = static_cast<uint32_t>(random.next()) % (maxCycles - minCycles + 1u) + minCycles;
}

void RoamingBot::pickRandomVelocity() {
  // Maps 0..32767 onto 0..10π, circling several times; sin sets x and cos sets y.
  const double theta = random.next() / static_cast<double>(RandomSource::MAX) * WANDER_TURNS;
  const auto magnitude = static_cast<double>(velocityMagnitude);
  setBodyVelocity({static_cast<float>(magnitude * PortableMath::sin(theta)),
                   static_cast<float>(magnitude * PortableMath::cos(theta))});
}

bool RoamingBot::isPlayerWithin(const SpriteManager& sprites, float radius) const {
  const Vector2D player = playerPosition(sprites);
  return properties.x != player.x && std::fabs(player.x - properties.x) < radius &&
         std::fabs(player.y - properties.y) < radius;
}

void RoamingBot::headForPlayer(const SpriteManager& sprites, float factor) {
  const auto magnitude = static_cast<float>(velocityMagnitude);
  const Vector2D signs = (playerPosition(sprites) - getPosition()).componentSign();
  // Example: magnitude 180 and factor 0.03 give 0.03 x 180 x 180 = 972 pixels per second along the
  // normalised signs.
  setBodyVelocity(signs.normalised() * magnitude * (factor * magnitude));
}

void RoamingBot::chasePlayer(const SpriteManager& sprites) { headForPlayer(sprites, CHASE_FACTOR); }

void RoamingBot::chaseOrWander(const SpriteManager& sprites, bool playerNear) {
  chasing = playerNear;
  if (playerNear) {
    chasePlayer(sprites);
    facePlayer(sprites);
  } else if (cyclesRemaining != 0) {
    // A chase leaves the countdown alone, so the leg resumes where it stopped once the player
    // moves away.
    --cyclesRemaining;
  } else {
    pickRandomVelocity();
    pickRandomCycles();
  }
}

const RoamingBot* RoamingBot::asEnemy(const Bot& bot) {
  const int16_t kind = bot.getKind();
  if (kind != SpriteKind::RANDOM_FLOATING_BOT && kind != SpriteKind::STEALTH_BOT) return nullptr;
  // The kind code alone may name a bot of another class.
  return dynamic_cast<const RoamingBot*>(&bot);
}
