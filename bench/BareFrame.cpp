/*
 * Copies the items the game is about to draw and draws them again with plain SDL calls on the
 * game's renderer. record() must run before draw(): it clears the item list, then adds world items
 * shifted by the viewport offset, culls hidden world items in the CAREFUL style, adds GUI items,
 * and adds one item per non-empty text entry. Each item cut from the shared white text texture is
 * sized to that entry's drawn text. Images are loaded once per path and kept in images, failed
 * loads included, and their textures are destroyed with the object.
 */
#include "BareFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Game.h"
#include "data/WideText.h"
#include "graphics/RenderList.h"
#include "graphics/SdlGraphics.h"
#include "graphics/SdlTextureManager.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "text/GameText.h"
#include "text/TextEntry.h"

namespace {
constexpr int TEXT_TEXTURE_SIZE = 1024;  // pixels each way, larger than any text entry
}

BareFrame::BareFrame(SDL_Renderer* target, Style drawing) : renderer(target), style(drawing) {
  // In ARGB8888 the top byte is alpha, so every text item is white at alpha 192 of 255. The text
  // Image keeps opaque false, so its items are always blended.
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, TEXT_TEXTURE_SIZE, TEXT_TEXTURE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xC0FFFFFF);
  text.texture = SDL_CreateTextureFromSurface(renderer, white);
  SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(white);
}

BareFrame::~BareFrame() {
  for (auto& [path, image] : images) SDL_DestroyTexture(image.texture);
  SDL_DestroyTexture(text.texture);
}

const BareFrame::Image* BareFrame::imageOf(TextureManager& manager, uint32_t id) {
  // An id outside the path table has no image: the item is skipped.
  if (id >= manager.getPathTable().size()) return nullptr;
  const std::wstring& path = manager.getPathTable().getStringFromIndex(id);
  auto found = images.find(path);
  // A failed load stays cached with a null texture, so it is not retried every frame.
  if (found != images.end()) return found->second.texture ? &found->second : nullptr;
  // In the renderer's usual 32-bit format, as the game's images are; the careful program drops
  // the alpha channel of an image that has no translucent pixel.
  Image& image = images[path];
  if (SDL_Surface* loaded = IMG_Load(WideText::narrow(path).c_str())) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
      image.opaque = style == Style::CAREFUL && SdlTextureManager::isFullyOpaque(*converted);
      // RGB888 has no alpha channel. drawn is freed separately only when it is a new surface.
      SDL_Surface* drawn = image.opaque ? SDL_ConvertSurfaceFormat(converted, SDL_PIXELFORMAT_RGB888, 0) : converted;
      if (drawn) image.texture = SDL_CreateTextureFromSurface(renderer, drawn);
      if (drawn != converted) SDL_FreeSurface(drawn);
      SDL_FreeSurface(converted);
    }
    SDL_FreeSurface(loaded);
  }
  if (!image.texture) return nullptr;
  SDL_QueryTexture(image.texture, nullptr, nullptr, &image.width, &image.height);
  SDL_SetTextureBlendMode(image.texture, image.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return &image;
}

void BareFrame::recordList(RenderList& list, TextureManager& manager, int32_t offsetX, int32_t offsetY) {
  for (int32_t i = 0; i < list.getSize(); ++i) {
    const RenderItem& from = list.getItem(i);
    Item item;
    item.image = imageOf(manager, from.textureId);
    if (!item.image) continue;
    const int width = item.image->width;
    const int height = item.image->height;
    // Parts left of and above the viewport are cut off, as the game does.
    const int cutX = std::clamp(-from.x, 0, width);
    const int cutY = std::clamp(-from.y, 0, height);
    item.source = SDL_Rect{cutX, cutY, width - cutX, height - cutY};
    item.target = SDL_Rect{from.x + cutX + offsetX, from.y + cutY + offsetY, item.source.w, item.source.h};
    item.alpha = static_cast<Uint8>(std::clamp(from.alpha, 0, 255));
    item.degrees = from.rotationInRadians * 180.0 / std::numbers::pi;
    // The rotation centre is relative to the target, so it moves left and up by the cut.
    item.centre = SDL_Point{from.width / 2 - cutX, from.height / 2 - cutY};
    items.push_back(item);
  }
}

// From the last world item to the first, as a careful program culls what its opaque fog hides.
void BareFrame::dropHiddenItems(size_t first) {
  int width = 0;
  int height = 0;
  SDL_RenderGetLogicalSize(renderer, &width, &height);
  occlusion.reset(width, height);
  kept.clear();
  // The loop goes from the last item down to first, so later items are seen first. Only unfaded,
  // unrotated, fully opaque items cover; fully transparent or covered items are dropped.
  for (size_t i = items.size(); i-- > first;) {
    const Item& item = items[i];
    const SDL_Rect& area = item.target;
    if (item.alpha == 0 || occlusion.isHidden(area.x, area.y, area.w, area.h)) continue;
    if (item.image->opaque && item.alpha == 255 && item.degrees == 0.0) occlusion.cover(area.x, area.y, area.w, area.h);
    kept.push_back(item);
  }
  items.resize(first);
  // kept was filled back to front, so it is inserted reversed to restore drawing order.
  items.insert(items.end(), kept.rbegin(), kept.rend());
}

void BareFrame::record(Game& game, SdlGraphics& graphics) {
  items.clear();
  const Viewport& viewport = game.getViewport();
  recordList(*graphics.getWorldRenderList(), *graphics.getWorldTextureManager(), viewport.getViewportOffsetX(),
             viewport.getViewportOffsetY());
  // Culling runs before GUI and text items are added, so only world items can be dropped.
  if (style == Style::CAREFUL) dropHiddenItems(0);
  recordList(*graphics.getGUIRenderList(), *graphics.getGUITextureManager(), 0, 0);
  GameText& gameText = *game.getText();
  for (size_t i = 0; i < gameText.getNumberOfTextEntries(); ++i) {
    const TextEntry& entry = gameText.getTextEntry(i);
    const SDL_Point size = graphics.drawnTextSize(entry);
    if (size.x <= 0 || size.y <= 0) continue;
    // Text is cut from the top-left of the shared texture; each drawn size must fit its 1024
    // pixels.
    items.push_back(Item{&text, SDL_Rect{0, 0, size.x, size.y}, SDL_Rect{entry.x, entry.y, size.x, size.y},
                         static_cast<Uint8>(std::clamp(entry.alpha, 0, 255)), 0.0, SDL_Point{}});
  }
  line = graphics.getOverlayLine();
}

void BareFrame::drawItem(const Item& item) {
  SDL_Texture* texture = item.image->texture;
  if (item.image->opaque) {
    // Blended with one alpha for the whole image where it fades, copied plainly where it does not.
    SDL_SetTextureBlendMode(texture, item.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureAlphaMod(texture, item.alpha);
  if (item.degrees == 0.0) {
    SDL_RenderCopy(renderer, texture, &item.source, &item.target);
  } else {
    SDL_RenderCopyEx(renderer, texture, &item.source, &item.target, item.degrees, &item.centre, SDL_FLIP_NONE);
  }
}

void BareFrame::draw() {
  SDL_SetRenderDrawColor(renderer, 0x60, 0x60, 0x60, 0xFF);
  SDL_RenderClear(renderer);
  for (const Item& item : items) drawItem(item);
  if (line.shown) {
    // Blending makes the line's own alpha take effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(line.colour.red), static_cast<Uint8>(line.colour.green),
                           static_cast<Uint8>(line.colour.blue), line.alpha);
    SDL_RenderDrawLine(renderer, static_cast<int>(line.startX), static_cast<int>(line.startY),
                       static_cast<int>(line.endX), static_cast<int>(line.endY));
  }
  SDL_RenderPresent(renderer);
}
