#pragma once

#include <cstdint>
#include <vector>

#include "app/PlayEvent.h"
#include "data/Difficulty.h"
#include "world/ContactRules.h"

class Bot;
class BotFactory;
class PlayContext;
class HelperBot;
class Level;
struct LevelRun;
class Projectile;

// What contacts do in Vexmoor: shots end at their first contact and hurt enemies, enemies hurt
// the player and helpers, the dead go back to the bot factory and enemy kills refill the player's
// ammunition reserve. After each step, spent shots expire and helpers that strayed too far from
// the player go back to their pool. Hits, deaths, hurts and shots meeting walls are posted as play
// events; what is seen and heard of them is the listeners' business. The rules belong to the
// level's physics and count into the level's run, which they do not own: the difficulty the level
// started with says what an enemy's touch costs the player, and on Easy a recovery follows each
// loss during which nothing more is lost and the player's sprite blinks. The game, the level and
// the pools outlive them.
class VexmoorContactRules : public ContactRules {
 public:
  VexmoorContactRules(PlayContext& play, Level& level, BotFactory& bots);

  static constexpr int16_t SHOT_DAMAGE_FLOATING = 25;
  static constexpr int16_t SHOT_DAMAGE_STEALTH = 10;
  static constexpr int16_t HELPER_DAMAGE = 10;
  static constexpr int16_t PLAYER_DAMAGE = 5;       // hit points a physics step of contact, Normal
  static constexpr int16_t EASY_PLAYER_DAMAGE = 2;
  static constexpr int16_t HARD_PLAYER_DAMAGE = 8;
  static constexpr int32_t EASY_RECOVERY_STEPS = 30;  // physics steps without loss after a loss
  static constexpr int32_t BLINK_STEPS = 4;           // physics steps shown, then as many hidden
  static constexpr int32_t BLINK_ALPHA = 60;          // the player's alpha in a hidden phase
  static constexpr uint16_t KILL_REWARD = 30;      // rounds added to the reserve
  static constexpr uint16_t STEALTH_DRAIN = 10;    // rounds a stealth bot takes from the reserve
  static constexpr float HELPER_LEASH = 352.0f;    // pixels from the player

  void collectContact(AnimatedSprite* a, AnimatedSprite* b, ContactCollection& affected) override;
  void applyContact(AnimatedSprite& sprite) override;
  void afterStep() override;
  // Hit points an enemy's touch costs the player in a physics step.
  static int16_t playerDamageOn(Difficulty difficulty);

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
  // One step of the recovery: the player blinks until it ends, then shows at its own alpha.
  void recover(AnimatedSprite& player);

  PlayContext& play;
  Level& level;
  BotFactory& bots;
  LevelRun& run;
  bool hurtThisStep = false;     // the recovery starts counting in the step after the loss
  int32_t playerAlpha = 0;       // the player's own alpha, kept while it blinks

  // Kept between steps so the per-step passes do not allocate.
  std::vector<Projectile*> expired;
  std::vector<HelperBot*> strayed;
  std::vector<const AnimatedSprite*> wallShots;  // shots that touched a wall in this step
};
