#include "graphics/SdlStagingTextures.h"

#include <SDL.h>

#include <algorithm>

#include "graphics/SdlFirstCopy.h"

namespace {
// Pixels a side made room for at the start: a fog cell, or a 64-pixel sprite turned any way.
constexpr int FIRST_ROOM = 128;
}  // namespace

void SdlStagingTextures::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

void SdlStagingTextures::start(SDL_Renderer* drawingOn) {
  forget();
  renderer = drawingOn;
  if (!renderer) return;
  for (size_t kind = 0; kind < KINDS; ++kind) make(kind, SDL_Point{FIRST_ROOM, FIRST_ROOM});
}

void SdlStagingTextures::forget() {
  for (Kept& texture : kept) texture = Kept{};
  renderer = nullptr;
}

size_t SdlStagingTextures::kindOf(const Drawing& drawing) {
  const size_t blending = drawing.blending == SDL_BLENDMODE_NONE ? 0 : drawing.blending == SDL_BLENDMODE_ADD ? 1 : 2;
  return ((blending * 2 + (drawing.fades() ? 1 : 0)) * 2 + (drawing.tinted() ? 1 : 0)) * 2 + (drawing.withAlpha ? 1 : 0);
}

bool SdlStagingTextures::make(size_t kind, SDL_Point size) {
  Kept& room = kept[kind];
  room.room = SDL_Point{std::max(room.room.x, size.x), std::max(room.room.y, size.y)};
  const bool withAlpha = kind % 2 == 1;
  room.texture.reset(SDL_CreateTexture(renderer, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, room.room.x, room.room.y));
  if (!room.texture) {
    room.room = SDL_Point{};
    return false;
  }
  // Set as its kind draws, with any fading and tint of the kind, for its first copy.
  const size_t blending = kind / 8;
  SDL_SetTextureBlendMode(room.texture.get(), blending == 0 ? SDL_BLENDMODE_NONE : blending == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(room.texture.get(), kind / 4 % 2 == 1 ? 128 : 255);
  const Uint8 tint = kind / 2 % 2 == 1 ? 128 : 255;
  SDL_SetTextureColorMod(room.texture.get(), tint, tint, tint);
  SdlFirstCopy::make(*renderer, *room.texture);
  return true;
}

void SdlStagingTextures::makeRoom(const Drawing& drawing, SDL_Point size) {
  const size_t kind = kindOf(drawing);
  if (renderer && (!kept[kind].texture || size.x > kept[kind].room.x || size.y > kept[kind].room.y)) make(kind, size);
}

int SdlStagingTextures::draw(const uint32_t* pixels, int pitch, SDL_Point size, const Drawing& drawing, const SDL_Rect& at) {
  const size_t kind = kindOf(drawing);
  Kept& room = kept[kind];
  if (!renderer || ((!room.texture || size.x > room.room.x || size.y > room.room.y) && !make(kind, size))) return -1;
  SDL_Texture* texture = room.texture.get();
  const SDL_Rect area{0, 0, size.x, size.y};
  if (SDL_UpdateTexture(texture, &area, pixels, pitch) != 0) return -1;
  SDL_SetTextureAlphaMod(texture, drawing.alpha);
  SDL_SetTextureColorMod(texture, drawing.tint.r, drawing.tint.g, drawing.tint.b);
  return SDL_RenderCopy(renderer, texture, &area, &at);
}
