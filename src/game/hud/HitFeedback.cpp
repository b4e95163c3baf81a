#include "game/hud/HitFeedback.h"

#include <cmath>

#include "app/Game.h"
#include "audio/GameAudio.h"
#include "game/bots/BotFactory.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/SpriteManager.h"
#include "world/Physics.h"

namespace {
void play(Game& game, uint16_t (GameAudio::*cue)() const) {
  if (GameAudio* audio = game.getAudio()) audio->playSoundEffect((audio->*cue)());
}

// The effect centred where the sprite is drawn: both are drawn from their top-left corners.
void spawnCentredOn(Game& game, AnimatedSpriteType& effect, const AnimatedSprite& sprite, Vector2D at,
                    float rotation) {
  const AnimatedSpriteType* look = sprite.getSpriteType();
  const int32_t width = look ? look->getTextureWidth() : effect.getTextureWidth();
  const int32_t height = look ? look->getTextureHeight() : effect.getTextureHeight();
  game.getSpriteManager().spawnEffect(effect, at.x + static_cast<float>(width - effect.getTextureWidth()) / 2,
                                      at.y + static_cast<float>(height - effect.getTextureHeight()) / 2, rotation);
}
}  // namespace

void HitFeedback::botHit(Game& game, AnimatedSprite& bot) {
  bot.flash(BOT_FLASH_COLOUR, true, BOT_FLASH_FRAMES);
  play(game, &GameAudio::getBotHitCue);
}

void HitFeedback::botDied(Game& game, const AnimatedSprite& bot) {
  spawnCentredOn(game, getBotFactory(game).getBotDeathEffect(), bot,
                 {bot.getProperties().x, bot.getProperties().y}, 0.0f);
  play(game, &GameAudio::getBotDeathCue);
}

void HitFeedback::playerHurt(Game& game, AnimatedSprite& player) {
  player.flash(PLAYER_FLASH_COLOUR, false, PLAYER_FLASH_FRAMES);
  if (stepsUntilHurtSound > 0) return;
  stepsUntilHurtSound = HURT_SOUND_INTERVAL;
  play(game, &GameAudio::getPlayerHurtCue);
}

void HitFeedback::shotHitWall(Game& game, const AnimatedSprite& shot) {
  // At the shot's leading edge, where it meets the wall as drawn.
  const SpriteProperties& flight = shot.getProperties();
  const float reach = flight.collisionWidth / 2;
  const Vector2D at = Physics::bodyPosition(shot) + Vector2D{std::cos(flight.rotation), std::sin(flight.rotation)} * reach;
  spawnCentredOn(game, getBotFactory(game).getWallSparkEffect(), shot, at, flight.rotation);
}

void HitFeedback::stepDone() {
  if (stepsUntilHurtSound > 0) --stepsUntilHurtSound;
}
