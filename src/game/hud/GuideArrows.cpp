/*
 * Loads the arrow images once and picks the one nearest a direction.
 */
#include "game/hud/GuideArrows.h"

#include <algorithm>
#include <cmath>

#include "graphics/TextureManager.h"

bool GuideArrows::load(TextureManager& textures) {
  if (tried) return complete;
  tried = true;
  for (int32_t direction = 0; direction < DIRECTIONS; ++direction) {
    // The angles go in steps of 15 degrees, padded to three digits, so direction 1 loads
    // "...015.png".
    const std::wstring degrees = std::to_wstring(direction * 360 / DIRECTIONS);
    ids[static_cast<size_t>(direction)] =
        textures.loadTexture(prefix + std::wstring(3 - degrees.size(), L'0') + degrees + L".png");
  }
  complete = std::none_of(ids.begin(), ids.end(), [](uint32_t id) { return id == TextureManager::FAILED_LOAD; });
  return complete;
}

uint32_t GuideArrows::pointing(float dx, float dy) const {
  // Angles grow clockwise on screen, as y grows downwards.
  const float step = 2.0f * static_cast<float>(M_PI) / DIRECTIONS;
  const auto nearest = static_cast<int32_t>(std::lround(std::atan2(dy, dx) / step));
  // Adding DIRECTIONS makes negative steps positive: straight up gives -6, so image 18 (270
  // degrees).
  return ids[static_cast<size_t>((nearest + DIRECTIONS) % DIRECTIONS)];
}
