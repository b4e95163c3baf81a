#pragma once

#include <cstdint>
#include <string>

#include "graphics/TextureManager.h"

// The texture id of an image a data file names. An empty path was reported with its file, so it
// is not loaded: loading "" would only add a second line.
inline uint32_t loadContentImage(TextureManager& textures, const std::wstring& path) {
  return path.empty() ? TextureManager::FAILED_LOAD : textures.loadTexture(path);
}
