/*
 * Turns posted play events into flashes and effects. Kinds other than the four handled are
 * ignored, and the flashes are skipped under the reduced-flashes setting.
 */
#include "game/hud/HitFeedback.h"

#include "app/PlayContext.h"
#include "game/bots/BotFactory.h"
#include "game/save/SettingsFile.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/SpriteManager.h"
#include "world/Level.h"

void HitFeedback::onPlayEvent(const PlayEvent& event) {
  switch (event.kind) {
    case PlayEvent::BOT_HIT:
      if (!settings.values().reduceFlashes) event.sprite->flash(BOT_FLASH_COLOUR, true, BOT_FLASH_FRAMES);
      break;
    case PlayEvent::BOT_KILLED: {
      const SpriteProperties& at = event.sprite->getProperties();
      // The death effect is centred on the dead bot's own position, unturned.
      spawnCentredOn(bots.getBotDeathEffect(), *event.sprite, {at.x, at.y}, 0.0f);
      break;
    }
    case PlayEvent::PLAYER_HURT:
      if (!settings.values().reduceFlashes) event.sprite->flash(PLAYER_FLASH_COLOUR, false, PLAYER_FLASH_FRAMES);
      break;
    case PlayEvent::SHOT_HIT_WALL:
      // The spark goes to the event's point, turned by the event's rotation.
      spawnCentredOn(bots.getWallSparkEffect(), *event.sprite, event.at, event.rotation);
      break;
    default:
      break;
  }
}

void HitFeedback::spawnCentredOn(AnimatedSpriteType& effect, const AnimatedSprite& sprite, Vector2D at,
                                 float rotation) {
  Level* level = play.getLevel();
  // With no level running, no effect is spawned.
  if (!level) return;
  const AnimatedSpriteType* look = sprite.getSpriteType();
  // A sprite without a type is sized like the effect, so the offset is 0. A 64-pixel sprite with a
  // 32-pixel effect shifts the effect 16 right.
  const int32_t width = look ? look->getTextureWidth() : effect.getTextureWidth();
  const int32_t height = look ? look->getTextureHeight() : effect.getTextureHeight();
  level->getSprites().spawnEffect(effect, at.x + static_cast<float>(width - effect.getTextureWidth()) / 2,
                                  at.y + static_cast<float>(height - effect.getTextureHeight()) / 2, rotation);
}
