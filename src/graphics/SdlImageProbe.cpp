/*
 * Loads the image at the path through SdlImageFile and reports whether it loaded, its size, and
 * the load error otherwise.
 */
#include "graphics/SdlImageProbe.h"

#include <SDL.h>

#include "platform/SdlImageFile.h"

SdlImageProbe::Result SdlImageProbe::probe(const std::string& path) {
  Result result;
  SDL_Surface* surface = SdlImageFile::load(path, result.error);
  if (!surface) return result;
  result.loaded = true;
  result.width = surface->w;
  result.height = surface->h;
  SDL_FreeSurface(surface);
  return result;
}
