/*
 * Gives a bot, new or reused from a pool, the shared starting look and collision box, clearing
 * what an earlier life left on it.
 */
#include "game/bots/BotSetup.h"

#include "sprites/Bot.h"

void BotSetup::dress(Bot& bot, AnimatedSpriteType* type, int32_t alpha, int16_t kind) {
  bot.setSpriteType(type);
  bot.setCurrentState(FLOATING_STATE);
  bot.setAlpha(alpha);
  bot.setKind(kind);
  bot.flash(0xFFFFFF, false, 0);  // a flash from an earlier life ends with it
  SpriteProperties& properties = bot.getProperties();
  properties.collisionWidth = SIZE;
  properties.collisionHeight = SIZE;
  properties.rotation = 0.0f;
  properties.accelerationX = 0.0f;
  properties.accelerationY = 0.0f;
}
