/*
 * Owns every bot it builds and hands them out from idle pools, one per kind. madeBots holds each
 * bot through a unique_ptr, and each pool is a ReusingList of raw pointers to those same bots.
 * take hands out the oldest idle bot, or builds a new one when the pool is empty. recycle removes
 * the bot's physics body and puts it back at the end of its pool, while trim and forget delete
 * bots for good. buildAllTypesAndPools builds the sprite types that the create functions dress
 * bots with, so it comes before them.
 */
#include "game/bots/BotFactory.h"

#include <algorithm>

#include "game/bots/BotSetup.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/StealthBot.h"
#include "graphics/TextureManager.h"
#include "world/Physics.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"

namespace {
constexpr uint32_t FRAME_DURATION = 10;  // game frames
constexpr float POOL_X = 767.0f;          // where pooled enemies are built, pixels
constexpr float POOL_Y = 569.0f;
constexpr uint32_t WANDER_MIN = 2, WANDER_MAX = 20, WANDER_MAGNITUDE = 180;
constexpr float POOL_PROJECTILE_SPEED = 1.0f;
constexpr int32_t POOL_HELPER_SPEED = 20;
constexpr int32_t PROJECTILE_ALPHA = 250;
constexpr int16_t PLAYER_SHOT_LIFETIME = 50;  // physics steps
constexpr int16_t BOT_SHOT_LIFETIME = 30;
constexpr int16_t FULL_HIT_POINTS = 100;
constexpr int32_t DEATH_FRAMES = 6, DEATH_SIZE = 48;  // images; pixels square
constexpr uint32_t DEATH_FRAME_DURATION = 4;          // game frames
constexpr int32_t SPARK_FRAMES = 3, SPARK_SIZE = 32;
constexpr uint32_t SPARK_FRAME_DURATION = 3;
}  // namespace

BotFactory::BotFactory() = default;
BotFactory::~BotFactory() = default;

template <typename BotClass>
BotClass& BotFactory::own(std::unique_ptr<BotClass> bot) {
  // The reference is taken before the move empties bot. It stays valid while madeBots holds the
  // pointer, because growing the vector moves pointers, not bots.
  BotClass& made = *bot;
  madeBots.push_back(std::move(bot));
  return made;
}

template <typename BotClass, typename Make>
void BotFactory::fillPool(ReusingList<BotClass*>& pool, size_t count, Make make) {
  for (size_t i = 0; i < count; ++i) {
    BotClass& bot = own(make());
    // Holds its state name from the start, so dressing it in play allocates nothing.
    bot.setCurrentState(BotSetup::FLOATING_STATE);
    pool.pushBack(&bot);
  }
}

template <typename BotClass, typename Make>
BotClass& BotFactory::take(ReusingList<BotClass*>& pool, Make make) {
  // The pool works first in, first out: recycle appends at the back, so the bot idle longest is
  // reused first.
  if (pool.empty()) return own(make());
  BotClass& oldest = *pool.front();
  pool.popFront();
  return oldest;
}

// Gives a bot type one square frame in the floating state, then stores on the type the id the
// sprite manager returns for it.
void BotFactory::buildType(TextureManager& textures, SpriteManager& sprites, AnimatedSpriteType& type,
                           const std::wstring& imagePath) {
  type.setDimensions(static_cast<int32_t>(BotSetup::SIZE), static_cast<int32_t>(BotSetup::SIZE));
  type.addAnimationSequence(BotSetup::FLOATING_STATE);
  const uint32_t imageId = textures.loadTexture(imagePath);
  type.appendFrame(BotSetup::FLOATING_STATE, imageId, FRAME_DURATION);
  type.setSpriteTypeId(sprites.addSpriteType(type));
}

// Loads the frames prefix1.png up to prefix<frames>.png. The death effect loads six frames shown
// four game frames each, so it lasts 24 game frames.
void BotFactory::buildEffect(TextureManager& textures, AnimatedSpriteType& type, const std::wstring& imagePrefix,
                             int32_t frames, int32_t size, uint32_t frameDuration) {
  type.setDimensions(size, size);
  type.addAnimationSequence(SpriteManager::EFFECT_STATE);
  for (int32_t frame = 1; frame <= frames; ++frame) {
    const uint32_t imageId = textures.loadTexture(imagePrefix + std::to_wstring(frame) + L".png");
    type.appendFrame(SpriteManager::EFFECT_STATE, imageId, frameDuration);
  }
}

// Each type is built before its pool is filled. The projectile, floating and stealth pools are
// then cut to their idle caps, which deletes the oldest extra bots. The helper pool is left at its
// batch size; keepIdleHelpers sets it later.
void BotFactory::buildAllTypesAndPools(TextureManager& textures, SpriteManager& sprites) {
  buildEffect(textures, botDeathEffect, L"./textures/world/sprites/botDeath", DEATH_FRAMES, DEATH_SIZE,
              DEATH_FRAME_DURATION);
  buildEffect(textures, wallSparkEffect, L"./textures/world/sprites/wallSpark", SPARK_FRAMES, SPARK_SIZE,
              SPARK_FRAME_DURATION);
  buildType(textures, sprites, projectileType, L"./textures/world/sprites/bullet.png");
  fillPool(projectilePool, PROJECTILE_BATCH, [] { return std::make_unique<Projectile>(POOL_PROJECTILE_SPEED); });
  buildType(textures, sprites, helperType, L"./textures/world/sprites/directionIndependentHelperSprite.png");
  fillPool(helperPool, HELPER_BATCH, [this] { return newPoolHelper(); });
  buildType(textures, sprites, randomFloatingType, L"./textures/world/sprites/directionIndependentSprite2.png");
  fillPool(randomFloatingPool, RANDOM_FLOATING_BATCH, [this] {
    return std::make_unique<RandomFloatingBot>(random, WANDER_MIN, WANDER_MAX, WANDER_MAGNITUDE, POOL_X, POOL_Y);
  });
  buildType(textures, sprites, stealthType, L"./textures/world/sprites/stealthBot.png");
  fillPool(stealthPool, STEALTH_BATCH, [this] { return std::make_unique<StealthBot>(random, POOL_X, POOL_Y); });
  trim(projectilePool, PROJECTILE_IDLE_CAP);
  trim(randomFloatingPool, RANDOM_FLOATING_IDLE_CAP);
  trim(stealthPool, STEALTH_IDLE_CAP);
}

template <typename BotClass>
void BotFactory::trim(ReusingList<BotClass*>& pool, size_t cap) {
  // With 10 idle bots and a cap of 6, the four oldest are deleted.
  while (pool.size() > cap) {
    const BotClass* oldest = pool.front();
    pool.popFront();
    forget(*oldest);
  }
}

// Linear search of madeBots. Erasing the unique_ptr deletes the bot, so the reference passed in
// must not be used afterwards. A bot the factory does not own is left alone.
void BotFactory::forget(const Bot& bot) {
  const auto made = std::find_if(madeBots.begin(), madeBots.end(),
                                 [&bot](const std::unique_ptr<Bot>& owned) { return owned.get() == &bot; });
  if (made != madeBots.end()) madeBots.erase(made);
}

// Projectiles, random floating bots and stealth bots go back to their pools. Any other kind loses
// its body and is deleted.
void BotFactory::reclaim(Bot& bot) {
  if (auto* shot = dynamic_cast<Projectile*>(&bot)) {
    recycleProjectile(*shot);
  } else if (auto* floating = dynamic_cast<RandomFloatingBot*>(&bot)) {
    recycleRandomFloatingBot(*floating);
  } else if (auto* stealth = dynamic_cast<StealthBot*>(&bot)) {
    recycleStealthBot(*stealth);
  } else {
    Physics::destroyBody(bot);
    forget(bot);
  }
}

Projectile& BotFactory::createProjectile(SpriteBodies& bodies, float x1, float y1, float x2, float y2) {
  Projectile& shot = launch(bodies, Projectile::DEFAULT_SPEED, PLAYER_SHOT_LIFETIME, x1, y1, x2, y2);
  // Set after launch, because launch clears the flag on every shot, reused ones too.
  shot.setFiredByPlayer(true);
  return shot;
}

Projectile& BotFactory::createProjectileFrom(SpriteBodies& bodies, float speed, float x1, float y1, float x2,
                                             float y2) {
  return launch(bodies, speed, BOT_SHOT_LIFETIME, x1, y1, x2, y2);
}

Projectile& BotFactory::launch(SpriteBodies& bodies, float speed, int16_t lifetime, float x1, float y1, float x2,
                               float y2) {
  // A shot built here gets its speed set on the next line, like a pooled one.
  Projectile& shot = take(projectilePool, [] { return std::make_unique<Projectile>(); });
  shot.setProjectileSpeed(speed);
  BotSetup::dress(shot, &projectileType, PROJECTILE_ALPHA, SpriteKind::PROJECTILE);
  shot.getProperties().setPosition(x1, y1);
  shot.fire(x1, y1, x2, y2);
  bodies.createProjectileBody(shot);
  // The lifetime is reset on every launch, so a reused shot starts with the full count.
  shot.setLifetime(lifetime);
  shot.setFiredByPlayer(false);
  return shot;
}

HelperBot& BotFactory::createHelperBot(SpriteBodies& bodies, int32_t configuredSpeed, float x, float y) {
  // configuredSpeed reaches only a newly built helper. A pooled helper keeps the speed it was
  // built with, which is POOL_HELPER_SPEED for those from newPoolHelper.
  HelperBot& helper =
      take(helperPool, [&] { return std::make_unique<HelperBot>(*this, configuredSpeed, 0.0f, 0.0f); });
  BotSetup::dress(helper, &helperType, BotSetup::FULL_ALPHA, SpriteKind::HELPER_BOT);
  SpriteProperties& properties = helper.getProperties();
  properties.setVelocity(0.0f, 0.0f);
  properties.hitPoints = FULL_HIT_POINTS;
  properties.setPosition(x, y);
  // The helper is reset before its body is made, so a reused one starts over and keeps nothing
  // from its last time out.
  helper.disengage();
  bodies.createHelperBody(helper);
  return helper;
}

template <typename BotClass>
BotClass& BotFactory::placeEnemy(SpriteBodies& bodies, BotClass& bot, AnimatedSpriteType& type, int32_t alpha,
                                 int16_t kind, int32_t x, int32_t y) {
  BotSetup::dress(bot, &type, alpha, kind);
  SpriteProperties& properties = bot.getProperties();
  properties.hitPoints = FULL_HIT_POINTS;
  properties.setVelocity(0.0f, 0.0f);
  properties.setPosition(static_cast<float>(x), static_cast<float>(y));
  bodies.createBotBody(bot);
  return bot;
}

// The three unnamed speed and wander values are ignored; each bot uses the file's fixed wander
// constants.
RandomFloatingBot& BotFactory::createRandomFloatingBot(SpriteBodies& bodies, int32_t, int32_t, int32_t, int32_t x,
                                                       int32_t y) {
  RandomFloatingBot& bot = take(randomFloatingPool, [this] {
    return std::make_unique<RandomFloatingBot>(random, WANDER_MIN, WANDER_MAX, WANDER_MAGNITUDE, POOL_X, POOL_Y);
  });
  return placeEnemy(bodies, bot, randomFloatingType, BotSetup::FULL_ALPHA, SpriteKind::RANDOM_FLOATING_BOT, x, y);
}

StealthBot& BotFactory::createStealthBot(SpriteBodies& bodies, int32_t x, int32_t y) {
  StealthBot& bot = take(stealthPool, [this] { return std::make_unique<StealthBot>(random, POOL_X, POOL_Y); });
  // Invisible until its first frame works out its opacity.
  return placeEnemy(bodies, bot, stealthType, 0, SpriteKind::STEALTH_BOT, x, y);
}

template <typename BotClass>
void BotFactory::recycle(ReusingList<BotClass*>& pool, BotClass& bot) {
  Physics::destroyBody(bot);
  pool.pushBack(&bot);
}

void BotFactory::recycleProjectile(Projectile& projectile) { recycle(projectilePool, projectile); }
void BotFactory::recycleHelperBot(HelperBot& helper) { recycle(helperPool, helper); }
void BotFactory::recycleRandomFloatingBot(RandomFloatingBot& bot) { recycle(randomFloatingPool, bot); }
void BotFactory::recycleStealthBot(StealthBot& bot) { recycle(stealthPool, bot); }

// Brings the idle helper count to exactly count. With 8 idle and a count of 5, the three oldest
// are deleted; with 3 idle, two are built. The heads-up "Bots:" figure reads this pool's size.
void BotFactory::keepIdleHelpers(size_t count) {
  trim(helperPool, count);
  if (helperPool.size() < count) fillPool(helperPool, count - helperPool.size(), [this] { return newPoolHelper(); });
}

std::unique_ptr<HelperBot> BotFactory::newPoolHelper() {
  return std::make_unique<HelperBot>(*this, POOL_HELPER_SPEED, 0.0f, 0.0f);
}
