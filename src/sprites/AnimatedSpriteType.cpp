/*
 * Keeps each state's animation as one vector of alternating image ids and durations, which sprites
 * read at even indices for images and odd indices for durations.
 */
#include "sprites/AnimatedSpriteType.h"

void AnimatedSpriteType::appendFrame(const std::wstring& state, uint32_t imageId, uint32_t duration) {
  // operator[] creates an empty sequence for a new state, so appending works without an earlier
  // addAnimationSequence.
  std::vector<uint32_t>& sequence = animationSequences[state];
  sequence.push_back(imageId);
  sequence.push_back(duration);
}

int32_t AnimatedSpriteType::getSequenceLength(const std::wstring& state) const {
  const auto found = animationSequences.find(state);
  return found == animationSequences.end() ? 0 : static_cast<int32_t>(found->second.size());
}

uint32_t AnimatedSpriteType::entry(const std::wstring& state, int32_t index, uint32_t fallback) const {
  const auto found = animationSequences.find(state);
  if (found == animationSequences.end() || index < 0 || static_cast<size_t>(index) >= found->second.size()) {
    return fallback;
  }
  return found->second[static_cast<size_t>(index)];
}

uint32_t AnimatedSpriteType::getSequenceDuration(const std::wstring& state) const {
  const auto found = animationSequences.find(state);
  if (found == animationSequences.end()) return 0;
  uint32_t total = 0;
  // Durations sit at the odd indices. For example, {5, 4, 7, 6} sums 4 + 6 to give 10 game frames.
  for (size_t i = 1; i < found->second.size(); i += 2) total += found->second[i];
  return total;
}
