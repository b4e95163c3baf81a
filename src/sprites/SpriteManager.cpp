/*
 * Holds the level's sprites and runs their frame. update works out the mouse selection, animates
 * the player, lets each bot animate and think, counts down the fixed effect slots, then lets the
 * flock steer. Drawing walks the same bots, effects and player in that order into a render list,
 * culling off-screen sprites and rounding positions to whole pixels. Bots sit in a node-reusing
 * list of raw pointers, and effects in a fixed array, so a running level adds and drops them
 * without allocating.
 */
#include "sprites/SpriteManager.h"

#include <algorithm>
#include <cmath>

#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "platform/GameInput.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/Bot.h"
#include "text/TextGenerator.h"

namespace {
// Halves round up: -2.5 gives -2.
int32_t nearest(float value) { return static_cast<int32_t>(std::floor(value + 0.5f)); }
}  // namespace

SpriteManager::SpriteManager() {
  // Each slot holds the state's name from the start, so an effect started in play allocates nothing.
  for (Effect& effect : effects) effect.sprite.setCurrentState(EFFECT_STATE);
  // Preallocates list nodes so adding up to BOT_ROOM bots in play does not allocate.
  bots.reserve(BOT_ROOM);
}

void SpriteManager::unloadSprites() {
  bots.clear();
  flock.clear();
  // A zero count marks a free slot, so every effect stops at once; the slot's sprite is reused by
  // the next spawn.
  for (Effect& effect : effects) effect.framesLeft = 0;
}

void SpriteManager::spawnEffect(AnimatedSpriteType& type, float x, float y, float rotation) {
  const uint32_t duration = type.getSequenceDuration(EFFECT_STATE);
  if (duration == 0) return;
  // Free slots count 0, so the first free slot is taken. With all 32 busy, the one with the fewest
  // frames left is cut short.
  Effect& slot = *std::min_element(effects.begin(), effects.end(),
                                   [](const Effect& a, const Effect& b) { return a.framesLeft < b.framesLeft; });
  slot.sprite.setSpriteType(&type);
  // Set again after the type change so the new type's sequence starts from its beginning.
  slot.sprite.setCurrentState(EFFECT_STATE);
  slot.sprite.setAlpha(255);
  slot.sprite.getProperties().setPosition(x, y);
  slot.sprite.getProperties().rotation = rotation;
  slot.framesLeft = duration;
}

size_t SpriteManager::countEffects() const {
  return static_cast<size_t>(
      std::count_if(effects.begin(), effects.end(), [](const Effect& effect) { return effect.framesLeft > 0; }));
}

Bot* SpriteManager::removeBot(Bot& bot) {
  for (auto it = bots.begin(); it != bots.end(); ++it) {
    if (*it == &bot) {
      // Erasing moves the node to the spare list; the bot object is neither destroyed nor returned
      // to any pool.
      bots.erase(it);
      return &bot;
    }
  }
  return nullptr;
}

int32_t SpriteManager::addSpriteType(AnimatedSpriteType& type) {
  spriteTypes.push_back(&type);
  // Indexes follow registration order from 0; the same type added twice gets two indexes.
  return static_cast<int32_t>(spriteTypes.size()) - 1;
}

AnimatedSpriteType* SpriteManager::getSpriteType(size_t index) const {
  return index < spriteTypes.size() ? spriteTypes[index] : nullptr;
}

void SpriteManager::update(const FrameServices& services) {
  calcMouse(services.viewport, services.input, services.text);
  player.updateSprite();
  // The list may grow while it is walked (a helper's shot); std::list iterators stay valid and
  // the new bots are reached before the end.
  for (Bot* bot : bots.items()) {
    bot->updateSprite();
    bot->think(*this, services.bodies);
  }
  // An effect of duration 3 is animated on three updates and then frees its slot.
  for (Effect& effect : effects) {
    if (effect.framesLeft == 0) continue;
    effect.sprite.updateSprite();
    --effect.framesLeft;
  }
  // The flock runs after every bot has thought, so its velocities are the ones the physics step
  // sees.
  flock.updateFlock(player);
}

void SpriteManager::addSpriteItemsToRenderList(RenderList& list, const Viewport& viewport) {
  for (const Bot* bot : bots.items()) addSpriteToRenderList(*bot, list, viewport);
  for (const Effect& effect : effects) {
    if (effect.framesLeft > 0) addSpriteToRenderList(effect.sprite, list, viewport);
  }
  addSpriteToRenderList(player, list, viewport);
}

void SpriteManager::addSpriteToRenderList(const AnimatedSprite& sprite, RenderList& list, const Viewport& viewport) {
  const AnimatedSpriteType* type = sprite.getSpriteType();
  if (!type) return;
  const SpriteProperties& properties = sprite.getProperties();
  const int32_t width = type->getTextureWidth();
  const int32_t height = type->getTextureHeight();
  // Sprites outside the view add no render item, which saves draw work.
  if (!viewport.areWorldCoordinatesInViewport(properties.x, properties.y, width, height)) return;
  // Positions become screen pixels relative to the viewport, rounded half up: 12.5 becomes 13 and
  // -2.5 becomes -2.
  RenderItem item{sprite.getCurrentImageId(),
                  nearest(properties.x - static_cast<float>(viewport.getViewportX())),
                  nearest(properties.y - static_cast<float>(viewport.getViewportY())),
                  nearest(properties.z),
                  sprite.getAlpha(),
                  width,
                  height,
                  properties.rotation};
  // A non-additive flash replaces the tint of the single item. An additive flash keeps the plain
  // item and adds a second, tinted, additive copy over it.
  const bool flashing = sprite.getFlashFrames() > 0;
  if (flashing && !sprite.isFlashAdditive()) item.tint = sprite.getFlashColour();
  list.addRenderItem(item);
  if (!flashing || !sprite.isFlashAdditive()) return;
  item.tint = sprite.getFlashColour();
  item.additive = true;
  list.addRenderItem(item);
}

bool SpriteManager::isUnderMouse(const AnimatedSprite& sprite, int32_t mouseX, int32_t mouseY) {
  const SpriteProperties& box = sprite.getProperties();
  const auto mx = static_cast<float>(mouseX);
  const auto my = static_cast<float>(mouseY);
  // The box runs from the sprite's x, y to x plus its collision width and y plus its collision
  // height, in world pixels.
  return box.x <= mx && mx <= box.x + box.collisionWidth && box.y <= my && my <= box.y + box.collisionHeight;
}

void SpriteManager::calcMouse(const Viewport& viewport, const GameInput& input, TextGenerator* text) {
  if (!text) return;
  mouseOverSprite = nullptr;
  const MousePoint mouse = input.getMousePoint();
  // The mouse is in screen pixels; adding the viewport origin puts it in the world pixels the
  // sprite boxes use.
  const int32_t mouseX = viewport.getViewportX() + mouse.x;
  const int32_t mouseY = viewport.getViewportY() + mouse.y;
  TextGenerator::MouseSelection selection;
  selection.clicked = input.wasMouseClicked();
  // The player has priority: when it is under the cursor, no bot is counted or selected.
  if (isUnderMouse(player, mouseX, mouseY)) {
    mouseOverSprite = &player;
    selection.overPlayer = true;
    if (selection.clicked) selectedSprite = &player;
  } else {
    // Every bot under the cursor is visited: the last one in the list wins.
    for (const Bot* bot : bots.items()) {
      if (!isUnderMouse(*bot, mouseX, mouseY)) continue;
      mouseOverSprite = bot;
      ++selection.botsUnderMouse;
      if (selection.clicked) selectedSprite = bot;
    }
  }
  selection.anySelected = selectedSprite != nullptr;
  text->showMouseSelection(selection);
}
