#pragma once

class AnimatedSprite;

// Gives a sprite its body in the running level's physics, for the bots that put new sprites into
// play while they think (a helper's shot). The physics binding implements it.
class SpriteBodies {
 public:
  virtual ~SpriteBodies() = default;
  virtual void createBotBody(AnimatedSprite& sprite) = 0;
  // As a bot, on the player's side: never collides with the player, another helper or a shot, so
  // a helper following close behind can never push the player about.
  virtual void createHelperBody(AnimatedSprite& sprite) = 0;
  // As a bot, and swept against tunnelling; never collides with the player or other shots.
  virtual void createProjectileBody(AnimatedSprite& sprite) = 0;
};
