#pragma once

#include <cstdint>

class AnimatedSprite;
class Game;

// What the player sees and hears of a contact's outcome; the rules themselves stay with the
// contact rules. A hit enemy flashes white and sounds; a dead one leaves its death effect and
// sound; a hurt player flashes red and cries out at most once every HURT_SOUND_INTERVAL steps; a
// shot that meets a wall leaves a spark. The effects play through the sprite manager with the bot
// factory's effect looks, the sounds through the game's audio when it has one.
class HitFeedback {
 public:
  static constexpr int32_t BOT_FLASH_FRAMES = 6;         // game frames
  static constexpr uint32_t BOT_FLASH_COLOUR = 0xFFFFFF;  // added over the bot's image
  static constexpr int32_t PLAYER_FLASH_FRAMES = 8;       // game frames
  static constexpr uint32_t PLAYER_FLASH_COLOUR = 0xFF4646;  // multiplies the player's image
  static constexpr int32_t HURT_SOUND_INTERVAL = 18;      // physics steps: 300 ms at 60 a second

  void botHit(Game& game, AnimatedSprite& bot);
  void botDied(Game& game, const AnimatedSprite& bot);
  void playerHurt(Game& game, AnimatedSprite& player);
  // Call during the step's contacts, while the shot still has its body: the spark goes where the
  // shot stopped.
  void shotHitWall(Game& game, const AnimatedSprite& shot);
  // The end of a physics step.
  void stepDone();

 private:
  int32_t stepsUntilHurtSound = 0;
};
