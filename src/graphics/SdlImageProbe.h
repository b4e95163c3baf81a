#pragma once

#include <cstdint>
#include <string>

// Whether an image file loads as the game loads its textures (SDL_image), and its size, without a
// renderer: for the content checker, which opens no window.
class SdlImageProbe {
 public:
  struct Result {
    bool loaded = false;
    int32_t width = 0;  // pixels
    int32_t height = 0;
    std::string error;  // SDL_image's reason when it did not load
  };

  static Result probe(const std::string& path);
};
