#pragma once

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

// Streaming textures that pixels are copied into to be drawn, one for each kind of drawing: its
// blend mode, whether it fades, whether it is tinted, and whether its image has an alpha channel.
// SDL's software renderer works out anew how to copy an image, and allocates for it, every time
// the image's texture is drawn in another kind of drawing than the last time (an image drawn
// faded, tinted or added as well as plainly, or turned images of every kind through one texture):
// drawn from the texture kept for its kind, each image's own texture stays in its usual kind, and
// so does every kept texture. The kept textures are made with the renderer, large enough for a
// fog cell or a turned sprite, and made larger when an image does not fit.
class SdlStagingTextures {
 public:
  struct Drawing {
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;  // none, blend or add
    uint8_t alpha = 255;
    SDL_Color tint{255, 255, 255, 255};  // red, green and blue multiplied in
    bool withAlpha = true;                // the image has an alpha channel (ARGB8888; else RGB888)
    bool fades() const { return alpha != 255; }
    bool tinted() const { return (tint.r & tint.g & tint.b) != 255; }
  };

  // Makes the textures (none with no renderer, or when one cannot be made: then `draw` says so),
  // each copied first to the renderer's target (see SdlFirstCopy): the target they are drawn to.
  void start(SDL_Renderer* renderer);
  // Lets go of the textures: the renderer is going away.
  void forget();
  bool started() const { return renderer != nullptr; }
  // Makes the texture of the drawing's kind hold at least the size, made anew if it does not.
  void makeRoom(const Drawing& drawing, SDL_Point size);
  // Copies `size` pixels of ARGB8888 rows (`pitch` bytes apart) into the texture of the drawing's
  // kind and draws them at `at`, their size; SDL's result (0, or -1 on failure).
  int draw(const uint32_t* pixels, int pitch, SDL_Point size, const Drawing& drawing, const SDL_Rect& at);

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  struct Kept {
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    SDL_Point room{};
  };
  static constexpr size_t KINDS = 3 * 2 * 2 * 2;
  static size_t kindOf(const Drawing& drawing);
  // Whether the kind's texture is made and holds the size.
  bool fits(size_t kind, SDL_Point size) const;
  // The kind's texture made anew (and set to its kind) with room for the size; false when it cannot be.
  bool make(size_t kind, SDL_Point size);

  SDL_Renderer* renderer = nullptr;
  std::array<Kept, KINDS> kept;
};
