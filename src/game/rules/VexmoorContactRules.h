#pragma once

#include <cstdint>
#include <vector>

#include "app/PlayEvent.h"
#include "world/ContactRules.h"

class Bot;
class BotFactory;
class Game;
class HelperBot;
class Level;
class Projectile;

// What contacts do in Vexmoor: shots end at their first contact and hurt enemies, enemies hurt
// the player and helpers, the dead go back to the bot factory and enemy kills refill the player's
// ammunition reserve. After each step, spent shots expire and helpers that strayed too far from
// the player go back to their pool. Hits, deaths, hurts and shots meeting walls are posted as play
// events; what is seen and heard of them is the listeners' business. The rules belong to the
// level's physics; the game, the level and the pools outlive them.
class VexmoorContactRules : public ContactRules {
 public:
  VexmoorContactRules(Game& game, Level& level, BotFactory& bots);

  static constexpr int16_t SHOT_DAMAGE_FLOATING = 25;
  static constexpr int16_t SHOT_DAMAGE_STEALTH = 10;
  static constexpr int16_t HELPER_DAMAGE = 10;
  static constexpr int16_t PLAYER_DAMAGE = 5;
  static constexpr uint16_t KILL_REWARD = 30;      // rounds added to the reserve
  static constexpr uint16_t STEALTH_DRAIN = 10;    // rounds a stealth bot takes from the reserve
  static constexpr float HELPER_LEASH = 352.0f;    // pixels from the player

  void collectContact(AnimatedSprite* a, AnimatedSprite* b, ContactCollection& affected) override;
  void applyContact(AnimatedSprite& sprite) override;
  void afterStep() override;

 private:
  void hitEnemy(AnimatedSprite& sprite, int16_t damage);
  void hitHelper(AnimatedSprite& sprite);
  void hitPlayer(AnimatedSprite& sprite);
  void endShot(AnimatedSprite& shot);
  void retireHelper(AnimatedSprite& helper);
  // Out of play and back to its pool. Only a bot in play, of the pool's class for its kind, is
  // taken, so nothing is pooled twice: the kind code decides the rule, the class the pool.
  template <typename BotClass>
  void retire(AnimatedSprite& sprite, void (BotFactory::*recycle)(BotClass&));
  void post(PlayEvent::Kind kind, AnimatedSprite& sprite, Vector2D at = {}, float rotation = 0.0f);

  Game& game;
  Level& level;
  BotFactory& bots;

  // Kept between steps so the per-step passes do not allocate.
  std::vector<Projectile*> expired;
  std::vector<HelperBot*> strayed;
  std::vector<const AnimatedSprite*> wallShots;  // shots that touched a wall in this step
};
