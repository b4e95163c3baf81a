#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "sprites/BotRecycler.h"
#include "sprites/Flock.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/ReusingList.h"

class AnimatedSpriteType;
class Bot;
class GameInput;
class RenderList;
class SpriteBodies;
class TextGenerator;
class Viewport;

// The sprites of the running level: the player, the active bots and projectiles in insertion
// order (which decides drawing, thinking and mouse-hit order), short effects that play once and
// touch nothing, the registry of sprite types and the mouse selection. Bots and types are not
// owned.
class SpriteManager {
 public:
  static constexpr size_t EFFECT_CAPACITY = 32;
  // The state whose sequence an effect's type plays.
  static inline const std::wstring EFFECT_STATE = L"EFFECT_STATE";

  // Bots and shots in play at once that the list holds without allocating: a level's most bots,
  // the helpers, and a clip and more of shots in flight.
  static constexpr size_t BOT_ROOM = 512;

  SpriteManager();

  AnimatedSprite& getPlayer() { return player; }
  const AnimatedSprite& getPlayer() const { return player; }
  const std::list<Bot*>& getBots() const { return bots.items(); }
  void addBot(Bot& bot) { bots.pushBack(&bot); }
  // Takes the bot out of the list; null when it was not listed.
  Bot* removeBot(Bot& bot);
  // Empties the list and the flock; the bots themselves are left as they are. A helper still
  // following when the level is left loses its body with the old physics world, so the flock
  // must not steer it any longer.
  void unloadSprites();
  Flock& getFlock() { return flock; }
  // Returns the type's index in the registry.
  int32_t addSpriteType(AnimatedSpriteType& type);
  // Null outside the registry.
  AnimatedSpriteType* getSpriteType(size_t index) const;
  // Compared with null only: they may refer to a bot that has gone back to its pool.
  const AnimatedSprite* getSelectedSprite() const { return selectedSprite; }
  const AnimatedSprite* getMouseOverSprite() const { return mouseOverSprite; }

  // Plays the type's EFFECT_STATE sequence once at (x, y), world pixels of its top-left corner,
  // turned by the rotation (radians). With every slot playing, the one nearest its end gives way.
  // A type without that sequence shows nothing.
  void spawnEffect(AnimatedSpriteType& type, float x, float y, float rotation);
  // The effects playing now, in no order.
  size_t countEffects() const;

  // What one frame of the sprites looks at: where the level is seen from, the polled mouse, the
  // texts that show the mouse selection (none: no selection is worked out) and the level's bodies.
  struct FrameServices {
    const Viewport& viewport;
    const GameInput& input;
    TextGenerator* text;
    SpriteBodies& bodies;
  };
  // Mouse selection, animation of the player, the bots and the effects, then every bot's thinking (a bot
  // added while the bots think is reached later in the same pass), then the flock's steering.
  void update(const FrameServices& services);
  // The visible bots in list order, the effects, then the player over them. A flashing sprite is
  // drawn tinted, or with its flash added over it.
  void addSpriteItemsToRenderList(RenderList& list, const Viewport& viewport);
  // Works out what the cursor is over and what a click selects, and hands that to the text
  // generator; nothing happens without one.
  void calcMouse(const Viewport& viewport, const GameInput& input, TextGenerator* text);

 private:
  static void addSpriteToRenderList(const AnimatedSprite& sprite, RenderList& list, const Viewport& viewport);
  // Cursor within the sprite's collision box, edges included.
  static bool isUnderMouse(const AnimatedSprite& sprite, int32_t mouseX, int32_t mouseY);

  struct Effect {
    AnimatedSprite sprite;
    uint32_t framesLeft = 0;  // game frames still to show; 0 is a free slot
  };

  std::vector<AnimatedSpriteType*> spriteTypes;
  std::array<Effect, EFFECT_CAPACITY> effects;
  ReusingList<Bot*> bots;
  AnimatedSprite player;
  BotRecycler botRecycler;  // not used by the game's rules
  Flock flock;
  const AnimatedSprite* selectedSprite = nullptr;   // last sprite clicked; kept across frames
  const AnimatedSprite* mouseOverSprite = nullptr;  // sprite under the cursor this frame
};
