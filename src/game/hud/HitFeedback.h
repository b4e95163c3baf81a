#pragma once

#include <cstdint>

#include "app/PlayEventListener.h"

class AnimatedSprite;
class AnimatedSpriteType;
class BotFactory;
class PlayContext;
class SettingsFile;

// What the player sees of a contact's outcome; the rules themselves stay with the contact rules,
// which post what happened. A hit enemy flashes white; a dead one leaves its death effect; a hurt
// player flashes red; a shot that meets a wall leaves a spark. The effects play in the running
// level's sprite manager with the pools' effect looks. With the settings' reduced flashes neither
// the hit enemy nor the hurt player flashes. The game, the pools and the settings are not owned
// and outlive it.
class HitFeedback : public PlayEventListener {
 public:
  static constexpr int32_t BOT_FLASH_FRAMES = 6;         // game frames
  static constexpr uint32_t BOT_FLASH_COLOUR = 0xFFFFFF;  // added over the bot's image
  static constexpr int32_t PLAYER_FLASH_FRAMES = 8;       // game frames
  static constexpr uint32_t PLAYER_FLASH_COLOUR = 0xFF4646;  // multiplies the player's image
  static constexpr int32_t HURT_SOUND_INTERVAL = 18;      // game frames: 300 ms at 60 a second

  HitFeedback(PlayContext& play, BotFactory& bots, const SettingsFile& settings)
      : play(play), bots(bots), settings(settings) {}

  void onPlayEvent(const PlayEvent& event) override;

 private:
  // The effect centred where the sprite is drawn (both from their top-left corners), at the point.
  void spawnCentredOn(AnimatedSpriteType& effect, const AnimatedSprite& sprite, Vector2D at, float rotation);

  PlayContext& play;
  BotFactory& bots;
  const SettingsFile& settings;
};
