/*
 * Copies one pixel of a texture onto the target's top-left corner.
 */
#include "graphics/SdlFirstCopy.h"

#include <SDL.h>

void SdlFirstCopy::make(SDL_Renderer& renderer, SDL_Texture& texture) {
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderCopy(&renderer, &texture, &corner, &corner);
}
