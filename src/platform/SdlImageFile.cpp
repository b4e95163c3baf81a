/*
 * Reads the file whole through MediaFile::readImage, passing on its refusal in why, then has
 * SDL_image decode the bytes from memory.
 */
#include "platform/SdlImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "data/MediaFile.h"

SDL_Surface* SdlImageFile::load(const std::string& path, std::string& why) {
  std::string bytes;
  if (const std::optional<std::string> refused = MediaFile::readImage(path, bytes)) {
    why = *refused;
    return nullptr;
  }
  // The 1 makes SDL_image close the memory stream itself, whether or not decoding succeeds.
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!surface) why = IMG_GetError();
  return surface;
}
