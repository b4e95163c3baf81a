/*
 * Builds and caches cell images made from several textures: a grid of tiles, overlays on chosen
 * places, and one image over the whole cell. These are drawn onto an off-screen canvas, read back,
 * and uploaded into a fixed set of slots keyed by recipe. composite() returns a cached slot's
 * texture or makes a new one. start() must have run with a renderer first; release() drops the
 * textures, while forget() drops only the cache. Slots are reused least recently drawn first, but
 * never one whose lastDrawn equals the current frame.
 */
#include "graphics/SdlCellComposites.h"

#include <SDL.h>

#include "graphics/SdlFirstCopy.h"

namespace {
// Where the tile at a place of the recipe's grid lies in the cell.
SDL_Rect tileArea(const SdlCellComposites::Recipe& recipe, size_t place) {
  // Places run left to right, then down: a 96-wide cell of 32-pixel tiles has 3 columns, so place
  // 4 lies at (32, 32).
  const int columns = recipe.size.x / recipe.tile.x;
  const int index = static_cast<int>(place);
  return SDL_Rect{index % columns * recipe.tile.x, index / columns * recipe.tile.y, recipe.tile.x, recipe.tile.y};
}
}  // namespace

void SdlCellComposites::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SdlCellComposites::SdlCellComposites() { pixels.reserve(size_t{MAX_SIDE} * MAX_SIDE); }

void SdlCellComposites::start(SDL_Renderer* drawingOn, bool software) {
  // Dropping the old textures first lets start be called again, for instance after the renderer
  // changes.
  release();
  renderer = drawingOn;
  if (!renderer) return;
  canvas.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, MAX_SIDE, MAX_SIDE));
  for (Slot& slot : slots) {
    slot.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, MAX_SIDE, MAX_SIDE));
    if (!slot.texture) continue;
    SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_NONE);
    if (software) SdlFirstCopy::make(*renderer, *slot.texture);
  }
  // Only the software renderer gets a canvas staging texture; it is started with the canvas as the
  // render target, and the previous target is put back afterwards.
  if (!software || !canvas) return;
  SDL_Texture* drawnTo = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, canvas.get()) == 0) canvasStaging.start(renderer);
  SDL_SetRenderTarget(renderer, drawnTo);
}

void SdlCellComposites::release() {
  forget();
  for (Slot& slot : slots) slot.texture.reset();
  canvas.reset();
  canvasStaging.forget();
  renderer = nullptr;
}

void SdlCellComposites::forget() {
  // Only the used slots are marked unmade; their textures stay allocated for reuse.
  for (size_t i = 0; i < used; ++i) slots[i].made = false;
  used = 0;
}

SDL_Texture* SdlCellComposites::composite(const Recipe& recipe) {
  if (!renderer || !canvas || recipe.size.x > MAX_SIDE || recipe.size.y > MAX_SIDE) return nullptr;
  for (size_t i = 0; i < used; ++i) {
    // A cached recipe, made or not, counts as drawn this frame, which keeps freeSlot from taking
    // it.
    if (slots[i].recipe == recipe) {
      slots[i].lastDrawn = frame;
      return slots[i].made ? slots[i].texture.get() : nullptr;
    }
  }
  Slot* slot = freeSlot();
  // Every slot was already drawn this frame, so nothing is made and null is returned.
  if (!slot) return nullptr;
  slot->recipe = recipe;
  slot->lastDrawn = frame;
  // A recipe that cannot be made keeps its slot, unmade, so it is not tried every frame.
  slot->made = slot->texture && make(*slot);
  return slot->made ? slot->texture.get() : nullptr;
}

SdlCellComposites::Slot* SdlCellComposites::freeSlot() {
  // Slots are handed out in order until all are used; after that, the one with the smallest
  // lastDrawn is taken.
  if (used < SLOTS) return &slots[used++];
  Slot* oldest = &slots[0];
  for (Slot& slot : slots) {
    if (slot.lastDrawn < oldest->lastDrawn) oldest = &slot;
  }
  return oldest->lastDrawn < frame ? oldest : nullptr;
}

bool SdlCellComposites::make(Slot& slot) {
  const Recipe& recipe = slot.recipe;
  if (!draw(recipe)) return false;
  const SDL_Rect area{0, 0, recipe.size.x, recipe.size.y};
  // The pitch is the cell width in bytes, because draw read the pixels back packed at size.x per
  // row.
  return SDL_UpdateTexture(slot.texture.get(), &area, pixels.data(), recipe.size.x * static_cast<int>(sizeof(uint32_t))) == 0;
}

bool SdlCellComposites::draw(const Recipe& recipe) {
  SDL_Texture* drawnTo = SDL_GetRenderTarget(renderer);
  // Each step runs only while the ones before it succeeded; the render target is restored at the
  // end either way.
  bool made = SDL_SetRenderTarget(renderer, canvas.get()) == 0;
  SdlStagingTextures::Drawing tile;
  tile.blending = SDL_BLENDMODE_NONE;
  tile.withAlpha = false;
  // Under tiles fill places 0, 1, 2 and so on, stopping at the first without a texture; with no
  // blending they replace the canvas's pixels outright.
  for (size_t i = 0; made && i < MAX_TILES && recipe.under[i].texture; ++i) made = drawImage(recipe.under[i], tile, tileArea(recipe, i));
  SdlStagingTextures::Drawing overlay;
  for (size_t i = 0; made && i < MAX_OVERLAYS && recipe.overlays[i].image.texture; ++i) {
    // Overlays use the default drawing and go to the place each one names, not to their index.
    made = drawImage(recipe.overlays[i].image, overlay, tileArea(recipe, recipe.overlays[i].place));
  }
  SdlStagingTextures::Drawing over;
  over.alpha = recipe.alpha;
  over.withAlpha = false;
  const SDL_Rect cell{0, 0, recipe.size.x, recipe.size.y};
  // The over image covers the whole cell at the recipe's alpha.
  made = made && drawImage(recipe.over, over, cell);
  // composite() rejects cells larger than MAX_SIDE, so this stays within the capacity reserved in
  // the constructor and does not allocate.
  pixels.resize(static_cast<size_t>(recipe.size.x) * static_cast<size_t>(recipe.size.y));
  made = made && SDL_RenderReadPixels(renderer, &cell, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                      recipe.size.x * static_cast<int>(sizeof(uint32_t))) == 0;
  SDL_SetRenderTarget(renderer, drawnTo);
  return made;
}

// On the software renderer, an image with pixels goes through the canvas's own staging texture
// for its kind of drawing; otherwise its texture is set for the drawing (textures are shared
// with the frame's items: every setting is set here).
bool SdlCellComposites::drawImage(const Image& image, const SdlStagingTextures::Drawing& drawing, const SDL_Rect& at) {
  if (image.pixels && canvasStaging.started()) {
    const SDL_Surface& from = *image.pixels;
    return canvasStaging.draw(static_cast<const uint32_t*>(from.pixels), from.pitch, SDL_Point{from.w, from.h}, drawing, at) == 0;
  }
  SDL_SetTextureColorMod(image.texture, drawing.tint.r, drawing.tint.g, drawing.tint.b);
  SDL_SetTextureAlphaMod(image.texture, drawing.alpha);
  SDL_SetTextureBlendMode(image.texture, drawing.blending);
  return SDL_RenderCopy(renderer, image.texture, nullptr, &at) == 0;
}
