#pragma once

#include "graphics/ScreenLine.h"
#include "platform/MousePoint.h"

struct SpriteProperties;
struct Vector2D;
class Viewport;

// Where the player aims: always at the cursor. The player turns to it after every physics step,
// and a short line over the frame shows the direction shots will take.
class PlayerAim {
 public:
  // Faces the player towards the cursor taken as a world point: client pixels on top of the
  // viewport's position (the screen offset is not taken off).
  static void faceCursor(SpriteProperties& player, const Viewport& viewport, MousePoint mouse);
  // A translucent red line from one to four and a half collision widths away from the player's
  // centre, towards the cursor, in screen pixels: the player is drawn shifted by the viewport's
  // screen offset, and so is the line.
  static ScreenLine aimLine(const SpriteProperties& player, const Viewport& viewport, MousePoint mouse);
  // Where a gamepad's stick puts the cursor: CROSSHAIR_RADIUS screen pixels from the player's
  // centre in the stick's direction (a unit vector, y down).
  static MousePoint gamepadCrosshair(const SpriteProperties& player, const Viewport& viewport, Vector2D direction);

  static constexpr float CROSSHAIR_RADIUS = 150.0f;  // screen pixels

 private:
  // The player's centre in screen pixels.
  static Vector2D screenCentre(const SpriteProperties& player, const Viewport& viewport);
};
