#include "world/Physics.h"

#include <algorithm>

#include "sprites/Bot.h"
#include "sprites/SpriteManager.h"
#include "world/ContactListener.h"
#include "world/TiledLayer.h"
#include "world/World.h"

namespace {
// Shared by the player, its helpers and every projectile: a shot never hits its shooter, another
// shot or a helper, and a helper never pushes the player it follows. Enemies collide with all.
// Only this side's touching points are reported to the rules.
constexpr int16_t PLAYER_SIDE_GROUP = -1;
constexpr float NO_SPIN_DAMPING = 999.0f;
// Keeps a sprite with no collision size from making a degenerate box.
constexpr float MIN_HALF_EXTENT = 0.5f;  // pixels

AnimatedSprite* spriteOf(b2Body& body) {
  return reinterpret_cast<AnimatedSprite*>(body.GetUserData().pointer);
}

// Walls have no mass and no sprite.
AnimatedSprite* spriteInContact(b2Fixture* fixture) {
  b2Body& body = *fixture->GetBody();
  return body.GetMass() > 0.0f ? spriteOf(body) : nullptr;
}

b2BodyDef spriteBodyDef(const SpriteProperties& properties) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(properties.x, properties.y);
  def.angularDamping = NO_SPIN_DAMPING;
  def.fixedRotation = true;
  return def;
}

b2BodyDef botBodyDef(const SpriteProperties& properties) {
  b2BodyDef def = spriteBodyDef(properties);
  def.angle = properties.rotation;
  def.linearVelocity.Set(properties.velocityX, properties.velocityY);
  return def;
}

b2FixtureDef botFixtureDef() {
  b2FixtureDef def;
  def.density = 5.0f;
  def.friction = 0.1f;
  return def;
}

void copyBodyPosition(AnimatedSprite& sprite) {
  if (const b2Body* body = sprite.getBody()) {
    sprite.getProperties().setPosition(body->GetPosition().x, body->GetPosition().y);
  }
}
}  // namespace

Physics::Physics(const World& world, SpriteManager& levelSprites) : levelWorld(world), sprites(levelSprites) {
  createWorld();
}

Physics::~Physics() { releaseSpriteBodies(); }

void Physics::createWorld() {
  contactListener = std::make_unique<ContactListener>(PLAYER_SIDE_GROUP);
  world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));  // seen from above: no gravity
  world->SetAllowSleeping(true);
  world->SetContactListener(contactListener.get());
}

void Physics::createTileBodies() {
  const auto& layers = levelWorld.getLayers();
  const auto* tiles = layers.empty() ? nullptr : dynamic_cast<const TiledLayer*>(layers.front().get());
  // Made again, the walls are the ones already made: a world never holds a wall twice.
  if (tiles && !walls) walls = std::make_unique<WallChunks>(*tiles, *world);
  createPlayerBody();
  if (!walls) return;
  markWallsNearBodies();
  // The sprites' boxes leave the broad phase's tree while the walls go in: a tree built round
  // the scattered boxes of a crowd is slower to search every step after (about a tenth of the
  // logic of 1000 bots). At a load nothing has touched yet, so no contact is lost.
  setSpriteBodiesEnabled(false);
  walls->makeMarked();
  setSpriteBodiesEnabled(true);
}

template <typename Visit>
void Physics::forEachSpriteBody(Visit visit) {
  if (b2Body* body = sprites.getPlayer().getBody()) visit(*body);
  for (Bot* bot : sprites.getBots()) {
    if (b2Body* body = bot->getBody()) visit(*body);
  }
}

void Physics::markWallsNearBodies() {
  forEachSpriteBody([this](const b2Body& body) { walls->makeAround(body); });
}

void Physics::setSpriteBodiesEnabled(bool enabled) {
  forEachSpriteBody([enabled](b2Body& body) { body.SetEnabled(enabled); });
}

void Physics::createPlayerBody() {
  AnimatedSprite& player = sprites.getPlayer();
  b2FixtureDef fixture;
  fixture.density = 1.0f;
  fixture.friction = 0.8f;
  fixture.filter.groupIndex = PLAYER_SIDE_GROUP;
  createSpriteBody(player, spriteBodyDef(player.getProperties()), fixture);
}

void Physics::createBotBody(AnimatedSprite& sprite) {
  b2FixtureDef fixture = botFixtureDef();
  createSpriteBody(sprite, botBodyDef(sprite.getProperties()), fixture);
}

void Physics::createHelperBody(AnimatedSprite& sprite) {
  b2FixtureDef fixture = botFixtureDef();
  fixture.filter.groupIndex = PLAYER_SIDE_GROUP;
  createSpriteBody(sprite, botBodyDef(sprite.getProperties()), fixture);
}

void Physics::createProjectileBody(AnimatedSprite& sprite) {
  b2BodyDef body = botBodyDef(sprite.getProperties());
  body.bullet = true;
  b2FixtureDef fixture = botFixtureDef();
  fixture.filter.groupIndex = PLAYER_SIDE_GROUP;
  createSpriteBody(sprite, body, fixture);
}

b2Body* Physics::createSpriteBody(AnimatedSprite& sprite, const b2BodyDef& bodyDef, b2FixtureDef& fixtureDef) {
  // A sprite has one body: an earlier one of this world would otherwise stay behind as a ghost.
  destroyBody(sprite);
  b2BodyDef def = bodyDef;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&sprite);
  b2Body* body = world->CreateBody(&def);
  const SpriteProperties& properties = sprite.getProperties();
  b2PolygonShape box;
  box.SetAsBox(std::max(MIN_HALF_EXTENT, properties.collisionWidth / 2.0f),
               std::max(MIN_HALF_EXTENT, properties.collisionHeight / 2.0f));
  fixtureDef.shape = &box;
  body->CreateFixture(&fixtureDef);
  sprite.setBody(body);
  return body;
}

Vector2D Physics::bodyPosition(const AnimatedSprite& sprite) {
  if (const b2Body* body = sprite.getBody()) return {body->GetPosition().x, body->GetPosition().y};
  return {sprite.getProperties().x, sprite.getProperties().y};
}

void Physics::destroyBody(AnimatedSprite& sprite) {
  if (b2Body* body = sprite.getBody()) body->GetWorld()->DestroyBody(body);
  sprite.setBody(nullptr);
}

void Physics::updatePhysics() {
  AnimatedSprite& player = sprites.getPlayer();
  if (b2Body* body = player.getBody()) {
    body->SetLinearVelocity(b2Vec2(player.getProperties().velocityX, player.getProperties().velocityY));
  }
  if (walls) {
    markWallsNearBodies();
    walls->makeMarked();
  }
  contactListener->clearContactPoints();
  world->Step(TIME_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  if (rules) {
    collectContacts();
    for (size_t i = 0; i < affected.size(); ++i) rules->applyContact(affected[i]);
  }
  copyBodyPosition(player);
  for (Bot* bot : sprites.getBots()) copyBodyPosition(*bot);
  if (rules) rules->afterStep();
}

void Physics::collectContacts() {
  affected.clear();
  const ContactPoint* points = contactListener->getContactPoints();
  for (int32_t i = 0; i < contactListener->getContactPointCount() && !affected.isFull(); ++i) {
    rules->collectContact(spriteInContact(points[i].fixtureA), spriteInContact(points[i].fixtureB), affected);
  }
  affected.makeDistinct();
}

void Physics::resetPhysicsWorld() {
  releaseSpriteBodies();
  walls.reset();
  world.reset();
  createWorld();
}

void Physics::releaseSpriteBodies() {
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    AnimatedSprite* sprite = spriteOf(*body);
    if (sprite && sprite->getBody() == body) sprite->setBody(nullptr);
  }
}
