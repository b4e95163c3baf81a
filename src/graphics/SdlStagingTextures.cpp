/*
 * Copies pixels into a streaming texture kept for each kind of drawing, and draws them from there.
 * start drops any earlier textures and makes every kind's texture at 128 pixels a side. draw finds
 * the drawing's kind and remakes that kind's texture larger when the pixels do not fit. It then
 * writes the pixels to the texture's top-left corner and copies that corner to the screen with the
 * drawing's alpha and tint. After forget, draw returns -1 until start is called again with a
 * renderer.
 */
#include "graphics/SdlStagingTextures.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "graphics/SdlFirstCopy.h"

namespace {
// Pixels a side made room for at the start: a fog cell, or a 64-pixel sprite turned any way.
constexpr int FIRST_ROOM = 128;
// The blend modes of the kinds, in the order of their numbers.
constexpr SDL_BlendMode BLENDINGS[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD, SDL_BLENDMODE_BLEND};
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
  // None, add, or else blend.
  const auto blending = static_cast<size_t>(std::find(std::begin(BLENDINGS), std::end(BLENDINGS) - 1, drawing.blending) -
                                            std::begin(BLENDINGS));
  // Anything but none or add is found at the end and counts as blend. Example: blend (2), fading,
  // untinted, with alpha gives ((2*2+1)*2+0)*2+1 = 21, within the 24 kinds; make reads it back as
  // 21/8 = 2, 21/4%2 = 1, 21/2%2 = 0 and 21%2 = 1.
  return ((blending * 2 + (drawing.fades() ? 1 : 0)) * 2 + (drawing.tinted() ? 1 : 0)) * 2 + (drawing.withAlpha ? 1 : 0);
}

bool SdlStagingTextures::make(size_t kind, SDL_Point size) {
  Kept& room = kept[kind];
  // Room only grows, so a kind's texture never shrinks; on failure it is zeroed, so fits fails and
  // the next draw tries again.
  room.room = SDL_Point{std::max(room.room.x, size.x), std::max(room.room.y, size.y)};
  const bool withAlpha = kind % 2 == 1;
  room.texture.reset(SDL_CreateTexture(renderer, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, room.room.x, room.room.y));
  if (!room.texture) {
    room.room = SDL_Point{};
    return false;
  }
  // Set as its kind draws, with any fading and tint of the kind, for its first copy.
  SDL_SetTextureBlendMode(room.texture.get(), BLENDINGS[kind / 8]);
  SDL_SetTextureAlphaMod(room.texture.get(), kind / 4 % 2 == 1 ? 128 : 255);
  const Uint8 tint = kind / 2 % 2 == 1 ? 128 : 255;
  SDL_SetTextureColorMod(room.texture.get(), tint, tint, tint);
  SdlFirstCopy::make(*renderer, *room.texture);
  return true;
}

bool SdlStagingTextures::fits(size_t kind, SDL_Point size) const {
  const Kept& room = kept[kind];
  return room.texture && size.x <= room.room.x && size.y <= room.room.y;
}

void SdlStagingTextures::makeRoom(const Drawing& drawing, SDL_Point size) {
  const size_t kind = kindOf(drawing);
  if (renderer && !fits(kind, size)) make(kind, size);
}

int SdlStagingTextures::draw(const uint32_t* pixels, int pitch, SDL_Point size, const Drawing& drawing, const SDL_Rect& at) {
  const size_t kind = kindOf(drawing);
  if (!renderer || (!fits(kind, size) && !make(kind, size))) return -1;
  SDL_Texture* texture = kept[kind].texture.get();
  // Only the top-left `size` pixels are written and drawn; the rest of a larger texture is never
  // shown.
  const SDL_Rect area{0, 0, size.x, size.y};
  if (SDL_UpdateTexture(texture, &area, pixels, pitch) != 0) return -1;
  // Set on every draw, since alpha and tint vary within a kind.
  SDL_SetTextureAlphaMod(texture, drawing.alpha);
  SDL_SetTextureColorMod(texture, drawing.tint.r, drawing.tint.g, drawing.tint.b);
  return SDL_RenderCopy(renderer, texture, &area, &at);
}
