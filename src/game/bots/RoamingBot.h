#pragma once

#include <cstdint>

#include "sprites/Bot.h"

class RandomSource;

// An enemy that wanders in legs of random length and direction and chases the player in one of
// eight directions when the player comes near. Random numbers come from the game's one source.
class RoamingBot : public Bot {
 public:
  // The wander leg: cyclesRemaining = a random count in minCycles..maxCycles.
  void pickRandomCycles();
  // A new wander direction on the body at velocityMagnitude; the properties keep theirs.
  void pickRandomVelocity();
  // Towards the player along the signs of the offset, at 0.03 x velocityMagnitude^2 pixels per
  // second; standing still when on the player's position.
  void chasePlayer(const SpriteManager& sprites);

  uint32_t getCyclesRemaining() const { return cyclesRemaining; }
  void setCyclesRemaining(uint32_t cycles) { cyclesRemaining = cycles; }
  uint32_t getMinCycles() const { return minCycles; }
  uint32_t getMaxCycles() const { return maxCycles; }
  uint32_t getVelocityMagnitude() const { return velocityMagnitude; }
  // Whether its last thought went after the player (a chase, or a stealth bot's creep).
  bool isChasing() const { return chasing; }
  // The bot as a roaming enemy when its kind and its class are one (a wandering or a stealth bot);
  // null otherwise.
  static const RoamingBot* asEnemy(const Bot& bot);

 protected:
  RoamingBot(RandomSource& source, uint32_t minimum, uint32_t maximum, uint32_t magnitude)
      : random(source), minCycles(minimum), maxCycles(maximum), velocityMagnitude(magnitude) {}
  // The positioned form: also places the bot, re-seeds the random numbers with the time in
  // seconds (unless their seed is fixed) and starts the first leg.
  void placeAndSeed(float x, float y);

  // Not directly above or below the player, and closer than the radius on both axes (pixels).
  bool isPlayerWithin(const SpriteManager& sprites, float radius) const;
  // The unit signs (-1, 0, 1 per axis) of the offset to the player, scaled: the body's velocity
  // becomes factor x velocityMagnitude x normalised(signs) x velocityMagnitude.
  void headForPlayer(const SpriteManager& sprites, float factor);
  // The chase with facing the player, or else one frame of the wander countdown.
  void chaseOrWander(const SpriteManager& sprites, bool playerNear);

  RandomSource& random;          // the bot factory's; outlives every bot
  uint32_t cyclesRemaining = 0;  // game frames before the next wander direction
  uint32_t minCycles;            // shortest wander leg, game frames
  uint32_t maxCycles;            // longest wander leg, game frames
  uint32_t velocityMagnitude;    // wander speed, pixels per second
  bool chasing = false;
};
