/*
 * Steers a set of sprites around the player each frame. Members are raw pointers kept sorted, so
 * membership tests use a binary search. updateFlock runs four passes in a fixed order. Seek, repel
 * and separate each add a push to a member's current velocity and rescale the result to
 * CRUISING_SPEED, so they change direction but not speed. makeWay runs last and overwrites the
 * velocity of members in front of a moving player, so stepping aside wins over the other passes.
 */
#include "sprites/Flock.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "sprites/AnimatedSprite.h"
#include "sprites/Vector2D.h"

namespace {
Vector2D positionOf(const AnimatedSprite& sprite) { return {sprite.getProperties().x, sprite.getProperties().y}; }

Vector2D velocityOf(const AnimatedSprite& sprite) {
  return {sprite.getProperties().velocityX, sprite.getProperties().velocityY};
}

void steer(AnimatedSprite& sprite, Vector2D velocity) {
  sprite.getProperties().setVelocity(velocity.x, velocity.y);
  if (b2Body* body = sprite.getBody()) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

// Where the flock heads: one second of the player's current velocity ahead of it.
Vector2D targetPoint(const AnimatedSprite& player) { return positionOf(player) + velocityOf(player); }
}  // namespace

Flock::Flock() { members.reserve(MEMBER_ROOM); }

std::vector<AnimatedSprite*>::const_iterator Flock::placeOf(const AnimatedSprite& sprite) const {
  // std::less gives a total order on pointers, which the raw < operator does not promise for
  // unrelated objects.
  return std::lower_bound(members.begin(), members.end(), &sprite, std::less<const AnimatedSprite*>());
}

void Flock::addMember(AnimatedSprite& sprite) {
  const auto place = placeOf(sprite);
  // Inserting only when the found slot holds a different sprite keeps the vector sorted and free
  // of duplicates.
  if (place == members.end() || *place != &sprite) members.insert(place, &sprite);
}

void Flock::removeMember(AnimatedSprite& sprite) {
  const auto place = placeOf(sprite);
  if (place != members.end() && *place == &sprite) members.erase(place);
}

bool Flock::isMember(const AnimatedSprite& sprite) const {
  const auto place = placeOf(sprite);
  return place != members.end() && *place == &sprite;
}

void Flock::updateFlock(const AnimatedSprite& player) {
  seek(player);
  repel(player);
  separate();
  makeWay(player);
}

void Flock::seek(const AnimatedSprite& player) {
  const Vector2D target = targetPoint(player);
  for (AnimatedSprite* member : members) {
    const Vector2D towards = target - positionOf(*member);
    // Example: a still member 100 px left of the target gets towards (100, 0), which is normalised
    // to (1, 0), giving velocity (50, 0). Within 40 px this pass leaves the velocity alone.
    if (towards.length() > ARRIVAL_RADIUS) steer(*member, (towards + velocityOf(*member)).normalised() * CRUISING_SPEED);
  }
}

void Flock::repel(const AnimatedSprite& player) {
  const Vector2D target = targetPoint(player);
  for (AnimatedSprite* member : members) {
    const Vector2D away = positionOf(*member) - target;
    const float distance = away.length();
    if (distance == 0.0f) continue;
    // The push shrinks with distance: at 30 px it is 1200 / 30 = 40 px/s and at 300 px it is 4
    // px/s. Repel acts at every distance, and a member exactly on the target is skipped.
    const Vector2D push = away.normalised() * (REPULSION_STRENGTH / distance);
    steer(*member, (push + velocityOf(*member)).normalised() * CRUISING_SPEED);
  }
}

void Flock::separate() {
  for (AnimatedSprite* member : members) {
    const Vector2D position = positionOf(*member);
    Vector2D push;
    for (const AnimatedSprite* other : members) {
      const Vector2D away = position - positionOf(*other);
      const float distance = away.length();
      // Distance 0 skips the member itself and any member on the same spot. Example: a neighbour
      // 20 px away adds 600 / 20 = 30 px/s away from it.
      if (distance > 0.0f && distance <= SEPARATION_RADIUS) push = push + away.normalised() * (SEPARATION_STRENGTH / distance);
    }
    // Every member is rescaled here, even with no neighbours. A member with zero velocity and no
    // push stays still, because normalising zero returns zero.
    steer(*member, (push + velocityOf(*member)).normalised() * CRUISING_SPEED);
  }
}

void Flock::makeWay(const AnimatedSprite& player) {
  const Vector2D playerVelocity = velocityOf(player);
  // Below 10 px/s the player's heading is too unreliable to step aside from.
  if (playerVelocity.length() < MINIMUM_PLAYER_SPEED) return;
  const Vector2D heading = playerVelocity.normalised();
  for (AnimatedSprite* member : members) {
    const Vector2D offset = positionOf(*member) - positionOf(player);
    const float ahead = offset.dot(heading);
    if (ahead < 0.0f || ahead > LOOK_AHEAD) continue;
    const Vector2D aside = offset - heading * ahead;
    // A member is affected when it is 0 to 96 px ahead along the heading and at most 128 px off
    // the line. It moves straight sideways at 60 px/s, dropping its forward motion.
    if (aside.length() <= SIDE_BAND) steer(*member, aside.normalised() * SIDE_STEP_SPEED);
  }
}
