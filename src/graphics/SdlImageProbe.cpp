#include "graphics/SdlImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>

#include "data/MediaFile.h"

SdlImageProbe::Result SdlImageProbe::probe(const std::string& path) {
  Result result;
  if (const std::optional<std::string> why = MediaFile::imageRefusal(path)) {
    result.error = *why;
    return result;
  }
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
