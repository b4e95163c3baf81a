#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bots/RandomSource.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/ReusingList.h"

class Bot;
class HelperBot;
class Projectile;
class RandomFloatingBot;
class SpriteBodies;
class SpriteManager;
class StealthBot;
class TextureManager;

// Makes every bot and projectile of the game and takes them back when they leave play. It owns
// every object it has made for the whole session, across levels; the pools (idle objects, oldest
// first) and the running level's sprite manager only refer to them. Pooled objects have no physics
// body. Bots go into play with a body in the running level's physics, which the caller names.
class BotFactory {
 public:
  static constexpr size_t PROJECTILE_BATCH = 256;
  static constexpr size_t HELPER_BATCH = 1;
  static constexpr size_t RANDOM_FLOATING_BATCH = 25;
  static constexpr size_t STEALTH_BATCH = 10;
  // Idle shots and enemies kept across level loads, at most: enough for any level (a level file
  // places at most 200 bots), so that a long session keeps a flat footprint. The idle helpers are
  // not capped: they are the player's helpers still to summon.
  static constexpr size_t PROJECTILE_IDLE_CAP = 4 * PROJECTILE_BATCH;
  static constexpr size_t RANDOM_FLOATING_IDLE_CAP = 200 + RANDOM_FLOATING_BATCH;
  static constexpr size_t STEALTH_IDLE_CAP = 200 + STEALTH_BATCH;

  BotFactory();
  ~BotFactory();
  BotFactory(const BotFactory&) = delete;
  BotFactory& operator=(const BotFactory&) = delete;

  RandomSource& getRandom() { return random; }

  // At every level load: the four types again (their images through the level's textures,
  // registered anew with its sprite manager), the effects' looks, and a further batch of each
  // kind in its pool; idle shots and enemies beyond their caps are destroyed.
  void buildAllTypesAndPools(TextureManager& textures, SpriteManager& sprites);
  // The player's shot from (x1, y1) towards (x2, y2): speed 2400, lifetime 50.
  Projectile& createProjectile(SpriteBodies& bodies, float x1, float y1, float x2, float y2);
  // A shot of the given speed (pixels per second) and lifetime 30.
  Projectile& createProjectileFrom(SpriteBodies& bodies, float speed, float x1, float y1, float x2, float y2);
  // A pooled helper keeps its own configured speed; the argument only serves one built new.
  HelperBot& createHelperBot(SpriteBodies& bodies, int32_t configuredSpeed, float x, float y);
  // The cycles and magnitude are not used: a bot built new gets 2, 20, 180, a pooled one keeps
  // its own.
  RandomFloatingBot& createRandomFloatingBot(SpriteBodies& bodies, int32_t minCycles, int32_t maxCycles,
                                             int32_t magnitude, int32_t x, int32_t y);
  StealthBot& createStealthBot(SpriteBodies& bodies, int32_t x, int32_t y);

  // Destroy the body and put the object at the back of its pool. The caller has taken it out of
  // the sprite manager's list (and a helper out of the flock).
  void recycleProjectile(Projectile& projectile);
  void recycleHelperBot(HelperBot& helper);
  void recycleRandomFloatingBot(RandomFloatingBot& bot);
  void recycleStealthBot(StealthBot& bot);
  // A bot still in play when its level goes: shots and enemies back to their pools; a helper is
  // lost with the level (the helpers to summon grow only with level loads) and destroyed. A bot
  // the factory did not make is left alone.
  void reclaim(Bot& bot);
  // Every object the factory owns, idle or in play.
  size_t madeCount() const { return madeBots.size(); }

  // The idle helpers become that many: a designer's reload is no new level, so they go back to
  // the count before it; a replay starts with the count recorded.
  void keepIdleHelpers(size_t count);
  // Idle helpers: how many more the player may summon.
  size_t helperPoolSize() const { return helperPool.size(); }
  size_t projectilePoolSize() const { return projectilePool.size(); }
  size_t randomFloatingPoolSize() const { return randomFloatingPool.size(); }
  size_t stealthPoolSize() const { return stealthPool.size(); }
  const AnimatedSpriteType& getProjectileType() const { return projectileType; }
  const AnimatedSpriteType& getHelperType() const { return helperType; }
  const AnimatedSpriteType& getRandomFloatingType() const { return randomFloatingType; }
  const AnimatedSpriteType& getStealthType() const { return stealthType; }
  // The looks of the effects the sprite manager plays once: what a dying enemy leaves, and the
  // spark of a shot that meets a wall.
  AnimatedSpriteType& getBotDeathEffect() { return botDeathEffect; }
  AnimatedSpriteType& getWallSparkEffect() { return wallSparkEffect; }

 private:
  static void buildType(TextureManager& textures, SpriteManager& sprites, AnimatedSpriteType& type,
                        const std::wstring& imagePath);
  // The images "<imagePrefix>1.png" to "<imagePrefix><frames>.png", each shown for frameDuration
  // game frames, as the sprite manager's effect sequence.
  static void buildEffect(TextureManager& textures, AnimatedSpriteType& type, const std::wstring& imagePrefix,
                          int32_t frames, int32_t size, uint32_t frameDuration);
  template <typename BotClass>
  BotClass& own(std::unique_ptr<BotClass> bot);
  std::unique_ptr<HelperBot> newPoolHelper();
  template <typename BotClass, typename Make>
  void fillPool(ReusingList<BotClass*>& pool, size_t count, Make make);
  template <typename BotClass, typename Make>
  BotClass& take(ReusingList<BotClass*>& pool, Make make);
  Projectile& launch(SpriteBodies& bodies, float speed, int16_t lifetime, float x1, float y1, float x2, float y2);
  template <typename BotClass>
  BotClass& placeEnemy(SpriteBodies& bodies, BotClass& bot, AnimatedSpriteType& type, int32_t alpha, int16_t kind,
                       int32_t x, int32_t y);
  template <typename BotClass>
  void recycle(ReusingList<BotClass*>& pool, BotClass& bot);
  template <typename BotClass>
  void trim(ReusingList<BotClass*>& pool, size_t cap);
  // Destroys a bot the factory made; nothing for one it did not.
  void forget(const Bot& bot);

  ReusingList<Projectile*> projectilePool;
  AnimatedSpriteType projectileType;
  ReusingList<HelperBot*> helperPool;
  AnimatedSpriteType helperType;
  ReusingList<RandomFloatingBot*> randomFloatingPool;
  AnimatedSpriteType randomFloatingType;
  ReusingList<StealthBot*> stealthPool;
  AnimatedSpriteType stealthType;
  AnimatedSpriteType botDeathEffect;
  AnimatedSpriteType wallSparkEffect;
  std::vector<std::unique_ptr<Bot>> madeBots;  // everything made, pooled or in play
  RandomSource random;  // every roaming bot's and every shout's
};
