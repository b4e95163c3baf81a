#pragma once

#include <string>

struct SDL_Surface;

// Decodes an image file the way every part of the game does: read whole through the file gate,
// refused there when it is no PNG image the decoder can finish (see MediaFile::readImage), then
// decoded from memory, so the decoder never opens a file of its own.
class SdlImageFile {
 public:
  // The decoded surface (the caller frees it), or null with why not in `why`.
  static SDL_Surface* load(const std::string& path, std::string& why);
};
