/*
 * Advances a sprite through its type's flat sequence of (image id, duration) pairs, one game frame
 * per updateSprite call, stepping frameIndex by two so that it always lands on an image id.
 */
#include "sprites/AnimatedSprite.h"

#include "sprites/AnimatedSpriteType.h"

void AnimatedSprite::setCurrentState(const std::wstring& state) {
  currentState = state;
  frameIndex = 0;
  animationCounter = 0;
}

void AnimatedSprite::updateSprite() {
  if (flashFrames > 0) --flashFrames;
  if (!spriteType) return;
  const uint32_t duration = spriteType->getFrameDuration(currentState, frameIndex);
  ++animationCounter;
  if (static_cast<uint32_t>(animationCounter) == duration) changeFrame();
}

void AnimatedSprite::changeFrame() {
  animationCounter = 0;
  frameIndex += 2;
  // Wraps at the sequence length. For example, three frames give a length of 6, so the index runs
  // 0, 2, 4, then reaches 6 and goes back to 0.
  if (spriteType && frameIndex == spriteType->getSequenceLength(currentState)) frameIndex = 0;
}

uint32_t AnimatedSprite::getCurrentImageId() const {
  return spriteType ? spriteType->getImageId(currentState, frameIndex) : 0xFFFFFFFF;
}
