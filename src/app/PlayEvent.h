#pragma once

#include <cstdint>

#include "sprites/Vector2D.h"

class AnimatedSprite;

// Something that happened in play that the player should see or hear. The rules post it; the
// effects, the sounds and the texts react to it once the frame's logic is done.
struct PlayEvent {
  enum Kind : uint8_t {
    BOT_HIT,            // an enemy took a shot and lives: the sprite is the enemy
    BOT_KILLED,         // an enemy died and left play: the sprite is the enemy, back in its pool
    PLAYER_HURT,        // an enemy took hit points from the player: the sprite is the player
    SHOT_FIRED,         // the player fired: the sprite is the player
    EMPTY_CLIP,         // the player pulled the trigger on an empty clip: the sprite is the player
    OBJECTIVE_REACHED,  // the player stepped on the marker of an objective that is not the last
    LEVEL_COMPLETE,     // the player stepped on the level's last marker
    SHOT_HIT_WALL,      // a shot ended on a wall: the sprite is the shot, at is where it met the wall
    RELOADED,           // the player took a fresh clip from the reserve: the sprite is the player
  };
  PlayEvent() = default;
  PlayEvent(Kind kind, AnimatedSprite* sprite = nullptr, Vector2D at = {}, float rotation = 0.0f)
      : kind(kind), sprite(sprite), at(at), rotation(rotation) {}

  Kind kind = BOT_HIT;
  // Not owned. Sprites outlive the frame they are posted in: the pools destroy bots only when a
  // level is left or loaded, and the queue is emptied when a level is left.
  AnimatedSprite* sprite = nullptr;
  Vector2D at;           // world pixels, where the kind says it is used
  float rotation = 0.0f;  // radians, where the kind says it is used
};
