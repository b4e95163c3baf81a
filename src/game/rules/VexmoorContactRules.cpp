#include "game/rules/VexmoorContactRules.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/PortableMath.h"
#include "game/bots/BotFactory.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/StealthBot.h"
#include "game/rules/PlayerAim.h"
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

int16_t VexmoorContactRules::playerDamageOn(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::EASY: return EASY_PLAYER_DAMAGE;
    case Difficulty::HARD: return HARD_PLAYER_DAMAGE;
    default: return PLAYER_DAMAGE;
  }
}

VexmoorContactRules::VexmoorContactRules(PlayContext& playing, Level& running, BotFactory& pools)
    : play(playing), level(running), bots(pools), run(running.getRun()) {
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
  play.getEvents().post(PlayEvent{kind, &sprite, at, rotation});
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
    if (shot && shot->scorePlayerHit()) ++run.statistics.hits;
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
  ++run.statistics.kills;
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
  if (!sprite.isInvincible() && run.recoveryStepsLeft == 0) {
    const int16_t damage = playerDamageOn(run.difficulty);
    hitPoints -= damage;
    run.statistics.damageTaken += damage;
    post(PlayEvent::PLAYER_HURT, sprite);
    if (run.difficulty == Difficulty::EASY) {
      run.recoveryStepsLeft = EASY_RECOVERY_STEPS;
      hurtThisStep = true;
      playerAlpha = sprite.getAlpha();
    }
  }
  if (hitPoints <= 0) play.getStateManager()->setCurrentState(GS_GAME_OVER);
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

void VexmoorContactRules::recover(AnimatedSprite& player) {
  int32_t& left = run.recoveryStepsLeft;
  if (left == 0) return;
  if (!hurtThisStep) --left;
  hurtThisStep = false;
  const bool hidden = left > 0 && (left / BLINK_STEPS) % 2 == 1;
  player.setAlpha(hidden ? BLINK_ALPHA : playerAlpha);
}

void VexmoorContactRules::afterStep() {
  ++run.statistics.steps;
  SpriteManager& sprites = level.getSprites();
  SpriteProperties& playerProperties = sprites.getPlayer().getProperties();
  if (sprites.getPlayer().isInvincible()) run.statistics.invincible = true;
  if (const GameInput* input = play.getInput()) {
    PlayerAim::faceCursor(playerProperties, play.getViewport(), input->getMousePoint());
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
