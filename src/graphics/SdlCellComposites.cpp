#include "graphics/SdlCellComposites.h"

#include <SDL.h>

namespace {
// The texture, made anew with the access given unless it has the size; false when it cannot be.
template <typename TexturePtr>
bool sizeTexture(TexturePtr& texture, SDL_Renderer& renderer, int access, SDL_Point size) {
  SDL_Point has{};
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &has.x, &has.y);
  if (!texture || has.x != size.x || has.y != size.y) {
    texture.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, access, size.x, size.y));
  }
  return texture != nullptr;
}

// Where the tile at a place of the recipe's grid lies in the cell.
SDL_Rect tileArea(const SdlCellComposites::Recipe& recipe, size_t place) {
  const int columns = recipe.size.x / recipe.tile.x;
  const int index = static_cast<int>(place);
  return SDL_Rect{index % columns * recipe.tile.x, index / columns * recipe.tile.y, recipe.tile.x, recipe.tile.y};
}
}  // namespace

void SdlCellComposites::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SDL_Texture* SdlCellComposites::composite(SDL_Renderer& renderer, const Recipe& recipe) {
  if (recipe.size.x > MAX_SIDE || recipe.size.y > MAX_SIDE) return nullptr;
  for (size_t i = 0; i < used; ++i) {
    if (slots[i].recipe == recipe) {
      slots[i].lastDrawn = frame;
      return slots[i].texture.get();
    }
  }
  Slot* slot = freeSlot();
  if (!slot) return nullptr;
  slot->recipe = recipe;
  slot->lastDrawn = frame;
  // A recipe that cannot be made keeps its slot, empty, so it is not tried every frame.
  if (!make(renderer, *slot)) slot->texture.reset();
  return slot->texture.get();
}

SdlCellComposites::Slot* SdlCellComposites::freeSlot() {
  if (used < SLOTS) return &slots[used++];
  Slot* oldest = &slots[0];
  for (Slot& slot : slots) {
    if (slot.lastDrawn < oldest->lastDrawn) oldest = &slot;
  }
  return oldest->lastDrawn < frame ? oldest : nullptr;
}

SdlCellComposites::SdlCellComposites() { pixels.reserve(size_t{MAX_SIDE} * MAX_SIDE); }

bool SdlCellComposites::make(SDL_Renderer& renderer, Slot& slot) {
  const Recipe& recipe = slot.recipe;
  if (!sizeTexture(canvas, renderer, SDL_TEXTUREACCESS_TARGET, recipe.size) || !draw(renderer, recipe)) return false;
  if (!sizeTexture(slot.texture, renderer, SDL_TEXTUREACCESS_STATIC, recipe.size)) return false;
  SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_NONE);
  return SDL_UpdateTexture(slot.texture.get(), nullptr, pixels.data(), recipe.size.x * static_cast<int>(sizeof(uint32_t))) == 0;
}

bool SdlCellComposites::draw(SDL_Renderer& renderer, const Recipe& recipe) {
  SDL_Texture* drawnTo = SDL_GetRenderTarget(&renderer);
  bool made = SDL_SetRenderTarget(&renderer, canvas.get()) == 0;
  // Textures are shared with the frame's items: every setting they are drawn with is set here.
  for (size_t i = 0; made && i < MAX_TILES && recipe.under[i]; ++i) {
    SDL_Texture* tile = recipe.under[i];
    SDL_SetTextureColorMod(tile, 255, 255, 255);
    SDL_SetTextureAlphaMod(tile, 255);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_NONE);
    const SDL_Rect at = tileArea(recipe, i);
    made = SDL_RenderCopy(&renderer, tile, nullptr, &at) == 0;
  }
  for (size_t i = 0; made && i < MAX_OVERLAYS && recipe.overlays[i].texture; ++i) {
    const Overlay& overlay = recipe.overlays[i];
    SDL_SetTextureColorMod(overlay.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(overlay.texture, 255);
    SDL_SetTextureBlendMode(overlay.texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect at = tileArea(recipe, overlay.place);
    made = SDL_RenderCopy(&renderer, overlay.texture, nullptr, &at) == 0;
  }
  SDL_SetTextureColorMod(recipe.over, 255, 255, 255);
  SDL_SetTextureAlphaMod(recipe.over, recipe.alpha);
  SDL_SetTextureBlendMode(recipe.over, SDL_BLENDMODE_BLEND);
  made = made && SDL_RenderCopy(&renderer, recipe.over, nullptr, nullptr) == 0;
  pixels.resize(static_cast<size_t>(recipe.size.x) * static_cast<size_t>(recipe.size.y));
  made = made && SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                      recipe.size.x * static_cast<int>(sizeof(uint32_t))) == 0;
  SDL_SetRenderTarget(&renderer, drawnTo);
  return made;
}

void SdlCellComposites::forget() {
  for (size_t i = 0; i < used; ++i) slots[i].texture.reset();
  used = 0;
  canvas.reset();
}
