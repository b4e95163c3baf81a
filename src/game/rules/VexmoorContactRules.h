#pragma once

#include <cstdint>
#include <vector>

#include "app/PlayEvent.h"
#include "game/save/LevelStatistics.h"
#include "game/save/Settings.h"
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
// level's physics; the game, the level and the pools outlive them. The difficulty is the one the
// level started with: what an enemy's touch costs the player, and on Easy a recovery after each
// loss during which nothing more is lost and the player's sprite blinks.
class VexmoorContactRules : public ContactRules {
 public:
  VexmoorContactRules(Game& game, Level& level, BotFactory& bots,
                      Settings::Difficulty difficulty = Settings::Difficulty::NORMAL);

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
  // The difficulty the running level started with; Normal when no level runs.
  static Settings::Difficulty runningDifficulty(Game& game);
  // Physics steps of the recovery still to come: no loss while above 0.
  int32_t getRecoveryStepsLeft() const { return recoveryStepsLeft; }
  // How the running level has gone so far: steps, hits, kills and damage counted here, the
  // player's shots by the controls that fire them; null when no level of these rules runs.
  static LevelStatistics* runningStatistics(Game& game);
  const LevelStatistics& getStatistics() const { return statistics; }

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
  // The running level's rules, when they are these; null otherwise.
  static VexmoorContactRules* runningRules(Game& game);

  Game& game;
  Level& level;
  BotFactory& bots;
  const Settings::Difficulty difficulty;
  const int16_t playerDamage;
  const int32_t recoverySteps;   // 0: no recovery
  int32_t recoveryStepsLeft = 0;
  bool hurtThisStep = false;     // the recovery starts counting in the step after the loss
  int32_t playerAlpha = 0;       // the player's own alpha, kept while it blinks
  LevelStatistics statistics;

  // Kept between steps so the per-step passes do not allocate.
  std::vector<Projectile*> expired;
  std::vector<HelperBot*> strayed;
  std::vector<const AnimatedSprite*> wallShots;  // shots that touched a wall in this step
};
