#include "graphics/SdlTextureManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"
#include "graphics/SdlGraphics.h"

void SdlTextureManager::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

void SdlTextureManager::clearAllTextures() {
  textures.clear();
  pathTable.clear();
}

uint32_t SdlTextureManager::loadTexture(const std::wstring& path) {
  const std::string file = WideText::narrow(path);
  if (const std::optional<std::string> why = MediaFile::imageRefusal(file)) {
    Log::problem(file, "image cannot be loaded: " + *why);
    return FAILED_LOAD;
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::problem(file, std::string("image cannot be loaded: ") + IMG_GetError());
    return FAILED_LOAD;
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) {
    Log::problem(file, std::string("image cannot be converted: ") + SDL_GetError());
    return FAILED_LOAD;
  }
  sdlGraphics.applyColorKey(*surface);
  const uint32_t id = pathTable.putStringInTable(path);
  textures.resize(pathTable.size());
  Entry& entry = textures[id];
  entry.opaque = isFullyOpaque(*surface);
  // An image without transparency gets a texture without an alpha channel, as SDL itself gives a
  // plain program: drawn translucent (the fog's dimmed cells) the renderer then blends with one
  // alpha for the whole image, several times faster than modulating every pixel's alpha.
  if (entry.opaque) surface = withoutAlphaChannel(surface);
  entry.texture.reset();
  if (SDL_Renderer* renderer = sdlGraphics.getRenderer()) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surface);
  return id;
}

SDL_Surface* SdlTextureManager::withoutAlphaChannel(SDL_Surface* surface) {
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (!converted) return surface;  // the alpha channel costs only speed
  SDL_FreeSurface(surface);
  return converted;
}

bool SdlTextureManager::isFullyOpaque(const SDL_Surface& surface) {
  for (int row = 0; row < surface.h; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + row * surface.pitch);
    if (!std::all_of(pixels, pixels + surface.w, [](uint32_t argb) { return argb >= 0xFF000000u; })) return false;
  }
  return true;
}

void SdlTextureManager::releaseTextures() {
  for (Entry& entry : textures) entry.texture.reset();
}

void SdlTextureManager::reloadAllTextures() {
  for (uint32_t id = 0; id < pathTable.size(); ++id) loadTexture(pathTable.getStringFromIndex(id));
}

SDL_Texture* SdlTextureManager::getTexture(uint32_t id) const {
  return id < textures.size() ? textures[id].texture.get() : nullptr;
}
