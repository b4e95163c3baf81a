#pragma once

class AnimatedSprite;
class ContactCollection;

// The game's rules for what physical contacts do (hit points, removal, ammunition). The physics
// binding steps the world and reports to them; it knows nothing of the rules themselves.
class ContactRules {
 public:
  virtual ~ContactRules() = default;
  // One reported touching point between two bodies; a wall is null. Only points where the player's
  // side (the player, its helpers, shots) touches something are reported: enemies touching each
  // other or a wall are not. Adds the sprites the contact affects.
  virtual void collectContact(AnimatedSprite* a, AnimatedSprite* b, ContactCollection& affected) = 0;
  // Called once per step for each distinct affected sprite.
  virtual void applyContact(AnimatedSprite& sprite) = 0;
  // After every sprite has taken its body's position: the player's facing, expiry of projectiles
  // and the like.
  virtual void afterStep() = 0;
};
