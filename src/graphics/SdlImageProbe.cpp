#include "graphics/SdlImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>

SdlImageProbe::Result SdlImageProbe::probe(const std::string& path) {
  Result result;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    result.error = IMG_GetError();
    return result;
  }
  result.loaded = true;
  result.width = surface->w;
  result.height = surface->h;
  SDL_FreeSurface(surface);
  return result;
}
