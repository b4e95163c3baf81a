/*
 * Helpers a bot uses while thinking. They read the player's position from the sprite manager, set
 * a velocity in the properties and on the body (only when the bot has one), and turn the bot to
 * face the player.
 */
#include "sprites/Bot.h"

#include <box2d/box2d.h>

#include "sprites/SpriteManager.h"

Vector2D Bot::playerPosition(const SpriteManager& sprites) {
  const SpriteProperties& player = sprites.getPlayer().getProperties();
  return {player.x, player.y};
}

void Bot::setBodyVelocity(Vector2D velocity) {
  if (body) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Bot::setVelocity(Vector2D velocity) {
  properties.setVelocity(velocity.x, velocity.y);
  setBodyVelocity(velocity);
}

void Bot::facePlayer(const SpriteManager& sprites) {
  properties.rotation = (playerPosition(sprites) - getPosition()).angle();
}
