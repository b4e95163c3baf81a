#pragma once

#include <cstdint>
#include <memory>

#include "sprites/Bot.h"

class BotFactory;

// The player's friend: shoots the nearest enemy within 160 pixels, otherwise follows the player
// in the flock. Its shots come from the factory that made it, which owns it.
class HelperBot : public Bot {
 public:
  static constexpr float TARGET_RANGE_FACTOR = 5.0f;  // enemies within this many collision widths
  static constexpr int16_t FIRE_COOLDOWN = 18;        // game frames between shots
  static constexpr int16_t SHOT_LIFETIME = 200;       // physics steps
  static constexpr float SHOT_SPEED = 100.0f;         // pixels per second

  HelperBot(BotFactory& factory, int32_t speed) : factory(factory), configuredSpeed(speed) {}
  HelperBot(BotFactory& factory, int32_t speed, float x, float y);

  void think(SpriteManager& sprites, SpriteBodies& bodies) override;
  std::unique_ptr<Bot> clone() const override { return std::make_unique<HelperBot>(factory, configuredSpeed); }

  // The nearest enemy (the first of equally near ones), or null when it is further than
  // TARGET_RANGE_FACTOR collision widths.
  Bot* findNearestEnemy(const SpriteManager& sprites) const;
  // Leaves the flock and shoots the enemy when within the attack range (25 collision widths),
  // else heads for it. An enemy from findNearestEnemy is always within range (5 widths), so in
  // play a helper shoots and never walks.
  void attackEnemy(SpriteManager& sprites, SpriteBodies& bodies, Bot& enemy);
  // A shot towards the point unless the cooldown still runs.
  void fireAt(SpriteManager& sprites, SpriteBodies& bodies, Vector2D targetPosition);
  // Joins the flock, which steers it, and faces the player.
  void followPlayer(SpriteManager& sprites);

  // Only the game's bookkeeping: no behaviour reads it.
  int32_t getConfiguredSpeed() const { return configuredSpeed; }
  bool isEngaged() const { return engaged; }
  int16_t getFireCooldown() const { return fireCooldown; }
  void setFireCooldown(int16_t frames) { fireCooldown = frames; }
  // Compared with null only: it may have gone back to its pool.
  const Bot* getTarget() const { return target; }
  void disengage() {
    engaged = false;
    target = nullptr;
  }

 private:
  BotFactory& factory;
  int32_t configuredSpeed;
  bool engaged = false;
  int16_t fireCooldown = 0;        // game frames until it may shoot; shoots at 0 or below
  int32_t attackRangeFactor = 25;  // shooting range in collision widths
  Bot* target = nullptr;           // the enemy attacked; not owned
};
