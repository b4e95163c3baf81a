/*
 * Turns screen-space pointer and stick input into the player's aim. faceCursor adds the viewport
 * origin to the mouse to get a world point and turns the player towards it. aimLine and
 * gamepadCrosshair both start from screenCentre, the player's collision centre mapped into screen
 * pixels with the viewport offset included.
 */
#include "game/rules/PlayerAim.h"

#include <cmath>

#include "graphics/Viewport.h"
#include "sprites/SpriteProperties.h"
#include "sprites/Vector2D.h"

void PlayerAim::faceCursor(SpriteProperties& player, const Viewport& viewport, MousePoint mouse) {
  const Vector2D cursor{static_cast<float>(viewport.getViewportX() + mouse.x),
                        static_cast<float>(viewport.getViewportY() + mouse.y)};
  // The angle is taken from the player's x, y to the cursor's world point.
  player.rotation = (cursor - Vector2D{player.x, player.y}).angle();
}

ScreenLine PlayerAim::aimLine(const SpriteProperties& player, const Viewport& viewport, MousePoint mouse) {
  const Vector2D centre = screenCentre(player, viewport);
  const float centreX = centre.x;
  const float centreY = centre.y;
  float directionX = static_cast<float>(mouse.x) - centreX;
  float directionY = static_cast<float>(mouse.y) - centreY;
  const float length = std::sqrt(directionX * directionX + directionY * directionY);
  // With the mouse exactly on the centre, the direction stays (0, 0), so the line collapses to a
  // point at the centre.
  if (length > 0.0f) {
    directionX /= length;
    directionY /= length;
  }
  ScreenLine line;
  line.shown = true;
  line.startX = centreX + directionX * player.collisionWidth;
  line.startY = centreY + directionY * player.collisionWidth;
  // With collisionWidth 20, the line starts 20 px out from the centre and runs 70 px.
  const float stretch = 3.5f * player.collisionWidth;
  line.endX = line.startX + directionX * stretch;
  line.endY = line.startY + directionY * stretch;
  line.colour = {255, 10, 10};
  line.alpha = 128;
  return line;
}

Vector2D PlayerAim::screenCentre(const SpriteProperties& player, const Viewport& viewport) {
  // Example: x 500, width 20, viewport x 400, offset x 16 gives 500 + 10 - 400 + 16 = 126.
  return {player.x + player.collisionWidth / 2 - static_cast<float>(viewport.getViewportX()) +
              static_cast<float>(viewport.getViewportOffsetX()),
          player.y + player.collisionHeight / 2 - static_cast<float>(viewport.getViewportY()) +
              static_cast<float>(viewport.getViewportOffsetY())};
}

MousePoint PlayerAim::gamepadCrosshair(const SpriteProperties& player, const Viewport& viewport, Vector2D direction) {
  // direction is not normalised here, so its length scales the distance from the centre.
  const Vector2D point = screenCentre(player, viewport) + direction * CROSSHAIR_RADIUS;
  return {static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y))};
}
