#pragma once

#include <cstddef>
#include <vector>

class AnimatedSprite;

// The helpers that follow the player: each frame, after every bot has thought, four steering
// passes (seek the point ahead of the player, keep off it, keep apart, make way for a moving
// player) set each member's velocity in its properties and on its body. Members are not owned
// and must have a body while they are members.
class Flock {
 public:
  static constexpr float CRUISING_SPEED = 50.0f;         // pixels per second
  static constexpr float ARRIVAL_RADIUS = 40.0f;         // pixels
  static constexpr float REPULSION_STRENGTH = 1200.0f;   // divided by the distance in pixels
  static constexpr float SEPARATION_STRENGTH = 600.0f;   // divided by the distance in pixels
  static constexpr float SEPARATION_RADIUS = 192.0f;     // pixels
  static constexpr float MINIMUM_PLAYER_SPEED = 10.0f;   // pixels per second
  static constexpr float LOOK_AHEAD = 96.0f;             // pixels
  static constexpr float SIDE_BAND = 128.0f;             // pixels
  static constexpr float SIDE_STEP_SPEED = 60.0f;        // pixels per second

  Flock();
  // No effect when it is already a member.
  void addMember(AnimatedSprite& sprite);
  // No effect when it is not a member.
  void removeMember(AnimatedSprite& sprite);
  bool isMember(const AnimatedSprite& sprite) const;
  size_t size() const { return members.size(); }
  // Leaving a level: the members' bodies go with the old physics world.
  void clear() { members.clear(); }

  void updateFlock(const AnimatedSprite& player);

 private:
  void seek(const AnimatedSprite& player);
  void repel(const AnimatedSprite& player);
  void separate();
  void makeWay(const AnimatedSprite& player);

  // Helpers in a flock at once that it holds without allocating.
  static constexpr size_t MEMBER_ROOM = 64;

  // Where the sprite is or would go in the members.
  std::vector<AnimatedSprite*>::const_iterator placeOf(const AnimatedSprite& sprite) const;

  std::vector<AnimatedSprite*> members;  // sorted by identity; the order carries no meaning
};
