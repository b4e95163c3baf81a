#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "sprites/AnimatedSpriteType.h"
#include "support/TestBot.h"

class AnimatedSprite;
class Game;
class Level;
class TiledLayer;

// Builds a level into a game piece by piece, the way the level loader does, and holds the sprite
// types and the sprites it makes: like the bot factory's, they outlive every level.
class TestLevel {
 public:
  static constexpr int32_t TILE_SIZE = 32;        // pixels
  static constexpr int32_t FOG_CELL_SIZE = 128;   // pixels
  static constexpr uint32_t PLAYER_IMAGE = 500;   // texture ids the items carry
  static constexpr uint32_t BOT_IMAGE = 600;
  static constexpr uint32_t FOG_IMAGE = 700;

  explicit TestLevel(Game& game);

  // The game's running level; an empty one at index 0 is made to run when there is none.
  static Level& runningLevel(Game& game);

  // A collidable tiled layer of 32-pixel tiles whose texture id is the tile's index; collidable
  // where the predicate says so. Also sets the world size.
  TiledLayer& addTiledLayer(int32_t columns, int32_t rows, const std::function<bool(int32_t, int32_t)>& isWall);
  // 128-pixel fog cells, all unseen, column after column.
  void addFog(int32_t columns, int32_t rows);
  // The player: a 32 x 32 sprite of image 500 at (x, y) with 100 hit points.
  AnimatedSprite& setUpPlayer(float x, float y);
  // A 32 x 32 bot of image 600 at (x, y), listed in the sprite manager, without a body.
  TestBot& addBot(float x, float y);
  // A 32 x 32 sprite at (x, y) in no list and without a body.
  AnimatedSprite& addPlainSprite(float x, float y);

  AnimatedSpriteType playerType;
  AnimatedSpriteType botType;
  std::vector<std::unique_ptr<TestBot>> bots;
  std::deque<AnimatedSprite> plainSprites;  // a deque: references stay valid as it grows

 private:
  Game& game;
};
