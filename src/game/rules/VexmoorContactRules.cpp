#include "game/rules/VexmoorContactRules.h"

#include <algorithm>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/PortableMath.h"
#include "game/bots/BotFactory.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/StealthBot.h"
#include "game/controls/PlayerAim.h"
#include "platform/GameInput.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"
#include "world/ContactCollection.h"
#include "world/Level.h"
#include "world/Physics.h"

namespace {
bool isPair(int16_t kindA, int16_t kindB, int16_t first, int16_t second) {
  return (kindA == first && kindB == second) || (kindA == second && kindB == first);
}

// The one of the two sprites of that kind.
AnimatedSprite& ofKind(AnimatedSprite& a, AnimatedSprite& b, int16_t kind) { return a.getKind() == kind ? a : b; }

// The listed bot that is this sprite; null when it is not in play.
Bot* listedBot(SpriteManager& sprites, const AnimatedSprite& sprite) {
  for (Bot* bot : sprites.getBots()) {
    if (static_cast<const AnimatedSprite*>(bot) == &sprite) return bot;
  }
  return nullptr;
}
}  // namespace

namespace {
int16_t playerDamageOn(Settings::Difficulty difficulty) {
  switch (difficulty) {
    case Settings::Difficulty::EASY: return VexmoorContactRules::EASY_PLAYER_DAMAGE;
    case Settings::Difficulty::HARD: return VexmoorContactRules::HARD_PLAYER_DAMAGE;
    default: return VexmoorContactRules::PLAYER_DAMAGE;
  }
}
}  // namespace

VexmoorContactRules::VexmoorContactRules(Game& playing, Level& running, BotFactory& pools, Settings::Difficulty levelDifficulty)
    : game(playing),
      level(running),
      bots(pools),
      difficulty(levelDifficulty),
      playerDamage(playerDamageOn(levelDifficulty)),
      recoverySteps(levelDifficulty == Settings::Difficulty::EASY ? EASY_RECOVERY_STEPS : 0) {
  // A step's contacts affect at most that many sprites, so the list never grows in play.
  wallShots.reserve(ContactCollection::CAPACITY);
  // Every bot in play may expire or stray in one step.
  expired.reserve(SpriteManager::BOT_ROOM);
  strayed.reserve(SpriteManager::BOT_ROOM);
}

template <typename BotClass>
void VexmoorContactRules::retire(AnimatedSprite& sprite, void (BotFactory::*recycle)(BotClass&)) {
  SpriteManager& sprites = level.getSprites();
  auto* bot = dynamic_cast<BotClass*>(listedBot(sprites, sprite));
  if (!bot) return;
  sprites.removeBot(*bot);
  (bots.*recycle)(*bot);
}

void VexmoorContactRules::post(PlayEvent::Kind kind, AnimatedSprite& sprite, Vector2D at, float rotation) {
  game.getEvents().post(PlayEvent{kind, &sprite, at, rotation});
}

void VexmoorContactRules::collectContact(AnimatedSprite* a, AnimatedSprite* b, ContactCollection& affected) {
  using namespace SpriteKind;
  for (AnimatedSprite* sprite : {a, b}) {
    if (sprite && sprite->getKind() == PROJECTILE) affected.add(*sprite);
  }
  if (!a || !b) {
    // A wall is null.
    const AnimatedSprite* shot = a ? a : b;
    if (shot && shot->getKind() == PROJECTILE && wallShots.size() < wallShots.capacity() &&
        std::find(wallShots.begin(), wallShots.end(), shot) == wallShots.end()) {
      wallShots.push_back(shot);
    }
    return;
  }
  const int16_t kindA = a->getKind();
  const int16_t kindB = b->getKind();
  if (isPair(kindA, kindB, PLAYER, RANDOM_FLOATING_BOT)) {
    affected.add(ofKind(*a, *b, PLAYER));
  } else if (isPair(kindA, kindB, PROJECTILE, RANDOM_FLOATING_BOT) || isPair(kindA, kindB, PROJECTILE, STEALTH_BOT)) {
    // Only a shot in play, of the pool's class, is scored: the kind code alone may name another.
    auto* shot = dynamic_cast<Projectile*>(listedBot(level.getSprites(), ofKind(*a, *b, PROJECTILE)));
    if (shot && shot->scorePlayerHit()) ++statistics.hits;
    // Both, the projectile a second time: each entry counts towards the cap of a step.
    affected.add(*a);
    affected.add(*b);
  } else if (isPair(kindA, kindB, HELPER_BOT, RANDOM_FLOATING_BOT)) {
    // A helper is on the player's side of the physics: no shot, the player's or a helper's, meets it.
    affected.add(ofKind(*a, *b, HELPER_BOT));
  } else if (isPair(kindA, kindB, PLAYER, STEALTH_BOT)) {
    AnimatedSprite& player = ofKind(*a, *b, PLAYER);
    affected.add(player);
    // The reserve is a multiple of 10 that never drops below 0.
    uint16_t& reserve = player.getProperties().ammoReserve;
    if (reserve != 0) reserve -= STEALTH_DRAIN;
  }
}

void VexmoorContactRules::applyContact(AnimatedSprite& sprite) {
  switch (sprite.getKind()) {
    case SpriteKind::RANDOM_FLOATING_BOT:
      hitEnemy(sprite, SHOT_DAMAGE_FLOATING);
      break;
    case SpriteKind::STEALTH_BOT:
      hitEnemy(sprite, SHOT_DAMAGE_STEALTH);
      break;
    case SpriteKind::HELPER_BOT:
      hitHelper(sprite);
      break;
    case SpriteKind::PROJECTILE:
      endShot(sprite);
      break;
    case SpriteKind::PLAYER:
      hitPlayer(sprite);
      break;
    default:
      break;
  }
}

void VexmoorContactRules::hitEnemy(AnimatedSprite& sprite, int16_t damage) {
  int16_t& hitPoints = sprite.getProperties().hitPoints;
  hitPoints -= damage;
  if (hitPoints > 0) {
    post(PlayEvent::BOT_HIT, sprite);
    return;
  }
  post(PlayEvent::BOT_KILLED, sprite);
  ++statistics.kills;
  if (sprite.getKind() == SpriteKind::RANDOM_FLOATING_BOT) {
    retire(sprite, &BotFactory::recycleRandomFloatingBot);
  } else {
    retire(sprite, &BotFactory::recycleStealthBot);
  }
  level.getSprites().getPlayer().getProperties().ammoReserve += KILL_REWARD;
}

void VexmoorContactRules::hitHelper(AnimatedSprite& sprite) {
  int16_t& hitPoints = sprite.getProperties().hitPoints;
  if (hitPoints > 0) {
    hitPoints -= HELPER_DAMAGE;
    return;
  }
  retireHelper(sprite);
}

void VexmoorContactRules::hitPlayer(AnimatedSprite& sprite) {
  int16_t& hitPoints = sprite.getProperties().hitPoints;
  if (!sprite.isInvincible() && recoveryStepsLeft == 0) {
    hitPoints -= playerDamage;
    statistics.damageTaken += playerDamage;
    post(PlayEvent::PLAYER_HURT, sprite);
    if (recoverySteps > 0) {
      recoveryStepsLeft = recoverySteps;
      hurtThisStep = true;
      playerAlpha = sprite.getAlpha();
    }
  }
  if (hitPoints <= 0) game.getStateManager()->setCurrentState(GS_GAME_OVER);
}

void VexmoorContactRules::endShot(AnimatedSprite& shot) {
  if (std::find(wallShots.begin(), wallShots.end(), &shot) != wallShots.end()) {
    // At the shot's leading edge, where it meets the wall as drawn; the body (gone once the shot
    // is retired) still holds where the step left it.
    const SpriteProperties& flight = shot.getProperties();
    const float reach = flight.collisionWidth / 2;
    const Vector2D at =
        Physics::bodyPosition(shot) + Vector2D{static_cast<float>(PortableMath::cos(flight.rotation)),
                                          static_cast<float>(PortableMath::sin(flight.rotation))} * reach;
    post(PlayEvent::SHOT_HIT_WALL, shot, at, flight.rotation);
  }
  retire(shot, &BotFactory::recycleProjectile);
}

void VexmoorContactRules::retireHelper(AnimatedSprite& helper) {
  level.getSprites().getFlock().removeMember(helper);
  retire(helper, &BotFactory::recycleHelperBot);
}

VexmoorContactRules* VexmoorContactRules::runningRules(Game& game) {
  Level* level = game.getLevel();
  return level ? dynamic_cast<VexmoorContactRules*>(level->getPhysics().getContactRules()) : nullptr;
}

Settings::Difficulty VexmoorContactRules::runningDifficulty(Game& game) {
  const VexmoorContactRules* rules = runningRules(game);
  return rules ? rules->difficulty : Settings::Difficulty::NORMAL;
}

LevelStatistics* VexmoorContactRules::runningStatistics(Game& game) {
  VexmoorContactRules* rules = runningRules(game);
  return rules ? &rules->statistics : nullptr;
}

void VexmoorContactRules::recover(AnimatedSprite& player) {
  if (recoveryStepsLeft == 0) return;
  if (!hurtThisStep) --recoveryStepsLeft;
  hurtThisStep = false;
  const bool hidden = recoveryStepsLeft > 0 && (recoveryStepsLeft / BLINK_STEPS) % 2 == 1;
  player.setAlpha(hidden ? BLINK_ALPHA : playerAlpha);
}

void VexmoorContactRules::afterStep() {
  ++statistics.steps;
  SpriteManager& sprites = level.getSprites();
  SpriteProperties& playerProperties = sprites.getPlayer().getProperties();
  if (sprites.getPlayer().isInvincible()) statistics.invincible = true;
  if (const GameInput* input = game.getInput()) {
    PlayerAim::faceCursor(playerProperties, game.getViewport(), input->getMousePoint());
  }
  playerProperties.setVelocity(0.0f, 0.0f);  // the controls set it again next frame
  recover(sprites.getPlayer());
  const Vector2D player = {playerProperties.x, playerProperties.y};
  expired.clear();
  for (Bot* bot : sprites.getBots()) {
    auto* shot = bot->getKind() == SpriteKind::PROJECTILE ? dynamic_cast<Projectile*>(bot) : nullptr;
    if (shot && shot->ageOneStep()) expired.push_back(shot);
  }
  for (Projectile* shot : expired) retire(*shot, &BotFactory::recycleProjectile);
  strayed.clear();
  for (Bot* bot : sprites.getBots()) {
    auto* helper = bot->getKind() == SpriteKind::HELPER_BOT ? dynamic_cast<HelperBot*>(bot) : nullptr;
    if (helper && (helper->getPosition() - player).length() > HELPER_LEASH) strayed.push_back(helper);
  }
  for (HelperBot* helper : strayed) retireHelper(*helper);
  wallShots.clear();
}
