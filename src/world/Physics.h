#pragma once

#include <cstdint>
#include <memory>

#include "sprites/SpriteBodies.h"
#include "sprites/Vector2D.h"
#include "world/ContactCollection.h"
#include "world/ContactRules.h"
#include "world/WallChunks.h"

class AnimatedSprite;
class ContactListener;
class SpriteManager;
class World;
class b2Body;
class b2World;
struct b2BodyDef;
struct b2FixtureDef;

// Binds the level's sprites and walls to the rigid-body world. One world unit is one pixel, so
// the library's own limit of 2 units of travel per step holds for pixels. A sprite body's user
// data is its sprite; wall bodies have none. A sprite's body, when it has one, always belongs to
// the current world: building a new world, or destroying the binding, empties the handle of every
// sprite that held one. The level's world and sprites are not owned and outlive the binding.
class Physics : public SpriteBodies {
 public:
  static constexpr float TIME_STEP = 1.0f / 60.0f;  // seconds
  static constexpr int32_t VELOCITY_ITERATIONS = 8;
  static constexpr int32_t POSITION_ITERATIONS = 3;
  static constexpr float TILE_HALF_EXTENT = WallChunks::TILE_HALF_EXTENT;

  Physics(const World& world, SpriteManager& sprites);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The player's body, and the walls of the first world layer's collidable tiles (one box a
  // tile) near it and near every bot; the rest of the walls are made as bodies come near them,
  // before the step that could bring them there. Called again, it makes the player's body anew
  // and the walls near bots placed since.
  void createTileBodies();
  void createBotBody(AnimatedSprite& sprite) override;
  void createHelperBody(AnimatedSprite& sprite) override;
  void createProjectileBody(AnimatedSprite& sprite) override;
  // Where the sprite's body is now, in world pixels (during a step's contacts the sprite's record
  // still holds where it was before the step); the record's position when it has no body.
  static Vector2D bodyPosition(const AnimatedSprite& sprite);
  // Destroys the sprite's body, if it has one, in the world it belongs to, and empties its handle.
  static void destroyBody(AnimatedSprite& sprite);
  // One step: the player's velocity in, the walls near every body made, the contacts to the
  // rules, positions out, then the rules' work after the step.
  void updatePhysics();
  // Replaces the world; every sprite that held a body of the old one is left without.
  void resetPhysicsWorld();
  // The rules the contacts are handed to; without any, contacts have no game effect.
  void setContactRules(std::unique_ptr<ContactRules> newRules) { rules = std::move(newRules); }
  // Null when none are set.
  ContactRules* getContactRules() { return rules.get(); }

  b2World& getWorld() { return *world; }
  ContactListener& getContactListener() { return *contactListener; }

 private:
  void createWorld();
  // The player's body and the bots' (helpers and shots are bots too), each that exists.
  template <typename Visit>
  void forEachSpriteBody(Visit visit);
  void markWallsNearBodies();
  void setSpriteBodiesEnabled(bool enabled);
  void releaseSpriteBodies();
  void createPlayerBody();
  b2Body* createSpriteBody(AnimatedSprite& sprite, const b2BodyDef& bodyDef, b2FixtureDef& fixtureDef);
  void collectContacts();

  const World& levelWorld;
  SpriteManager& sprites;
  std::unique_ptr<ContactListener> contactListener;
  std::unique_ptr<b2World> world;
  // Null while the world has no tile layer's walls; goes with the world.
  std::unique_ptr<WallChunks> walls;
  std::unique_ptr<ContactRules> rules;
  ContactCollection affected;
};
