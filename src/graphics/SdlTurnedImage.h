#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "graphics/SdlStagingTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Turned images on SDL's software renderer without the surfaces it makes and frees for every
// turned copy (six or seven allocations each, 60 to 125 a frame in play): the image is turned
// into pixels kept from draw to draw, the way that renderer turns it (each pixel to the nearest
// pixel of the image), and drawn from a staging texture. The same pixels; where SDL's own turn would differ
// (another renderer, a scaled window, another blend or scale mode, a whole number of quarter
// turns) it is left to SDL.
class SdlTurnedImage {
 public:
  SdlTurnedImage();

  // Whether `draw` gives what SDL_RenderCopyExF would with these arguments (no flip). `source`
  // is the part of the texture drawn, `target` its place, of the same size.
  static bool handles(SDL_Renderer& renderer, SDL_Texture& texture, const SDL_Rect& source, const SDL_Rect& target,
                      double degrees);
  // Draws the part `source` of `pixels` (ARGB8888, the texture's own pixels) turned by `degrees`
  // clockwise about `centre` (relative to the target's top-left corner), blended or added with
  // the drawing's fading and tint, through the staging texture of its kind; SDL's result (0, or
  // -1 on failure).
  int draw(SdlStagingTextures& staging, const SDL_Surface& pixels, const SDL_Rect& source, const SDL_Rect& target,
           double degrees, SDL_FPoint centre, const SdlStagingTextures::Drawing& drawing);

 private:
  // The turn's bounding box relative to the target and its steps in 16.16 fixed point, as SDL
  // works them out.
  struct Turn {
    SDL_Rect box{};
    int sine = 0;
    int cosine = 0;
  };
  static Turn turnOf(SDL_Point size, double degrees, SDL_FPoint centre);
  void turnToNearest(const uint32_t* from, int pitch, SDL_Point size, const Turn& turn, SDL_FPoint centre);

  std::vector<uint32_t> turned;  // ARGB, the last turned image, row by row
};
