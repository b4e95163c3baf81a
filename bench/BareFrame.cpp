#include "BareFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Game.h"
#include "data/WideText.h"
#include "graphics/RenderList.h"
#include "graphics/SdlGraphics.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "text/GameText.h"
#include "text/TextEntry.h"

namespace {
constexpr int TEXT_TEXTURE_SIZE = 1024;  // pixels each way, larger than any text entry
}

BareFrame::BareFrame(SDL_Renderer* target) : renderer(target) {
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, TEXT_TEXTURE_SIZE, TEXT_TEXTURE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xC0FFFFFF);
  textTexture = SDL_CreateTextureFromSurface(renderer, white);
  SDL_SetTextureBlendMode(textTexture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(white);
}

BareFrame::~BareFrame() {
  for (auto& [path, texture] : textures) SDL_DestroyTexture(texture);
  SDL_DestroyTexture(textTexture);
}

SDL_Texture* BareFrame::textureOf(TextureManager& manager, uint32_t id) {
  if (id >= manager.getPathTable().size()) return nullptr;
  const std::wstring& path = manager.getPathTable().getStringFromIndex(id);
  auto found = textures.find(path);
  if (found != textures.end()) return found->second;
  // In the renderer's usual 32-bit format, as the game's images are.
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* loaded = IMG_Load(WideText::narrow(path).c_str())) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
      texture = SDL_CreateTextureFromSurface(renderer, converted);
      SDL_FreeSurface(converted);
    }
    SDL_FreeSurface(loaded);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures.emplace(path, texture);
  return texture;
}

void BareFrame::recordList(RenderList& list, TextureManager& manager, int32_t offsetX, int32_t offsetY) {
  for (int32_t i = 0; i < list.getSize(); ++i) {
    const RenderItem& from = list.getItem(i);
    Item item;
    item.texture = textureOf(manager, from.textureId);
    if (!item.texture) continue;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(item.texture, nullptr, nullptr, &width, &height);
    // Parts left of and above the viewport are cut off, as the game does.
    const int cutX = std::clamp(-from.x, 0, width);
    const int cutY = std::clamp(-from.y, 0, height);
    item.source = SDL_Rect{cutX, cutY, width - cutX, height - cutY};
    item.target = SDL_Rect{from.x + cutX + offsetX, from.y + cutY + offsetY, item.source.w, item.source.h};
    item.alpha = static_cast<Uint8>(std::clamp(from.alpha, 0, 255));
    item.degrees = from.rotationInRadians * 180.0 / std::numbers::pi;
    item.centre = SDL_Point{from.width / 2 - cutX, from.height / 2 - cutY};
    items.push_back(item);
  }
}

void BareFrame::record(Game& game, SdlGraphics& graphics) {
  items.clear();
  const Viewport& viewport = game.getViewport();
  recordList(*graphics.getWorldRenderList(), *graphics.getWorldTextureManager(), viewport.getViewportOffsetX(),
             viewport.getViewportOffsetY());
  recordList(*graphics.getGUIRenderList(), *graphics.getGUITextureManager(), 0, 0);
  GameText& text = *game.getText();
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    const TextEntry& entry = text.getTextEntry(i);
    const SDL_Point size = graphics.drawnTextSize(entry);
    if (size.x <= 0 || size.y <= 0) continue;
    items.push_back(Item{textTexture, SDL_Rect{0, 0, size.x, size.y}, SDL_Rect{entry.x, entry.y, size.x, size.y},
                         static_cast<Uint8>(std::clamp(entry.alpha, 0, 255)), 0.0, SDL_Point{}});
  }
  line = graphics.getOverlayLine();
}

void BareFrame::draw() {
  SDL_SetRenderDrawColor(renderer, 0x60, 0x60, 0x60, 0xFF);
  SDL_RenderClear(renderer);
  for (const Item& item : items) {
    SDL_SetTextureAlphaMod(item.texture, item.alpha);
    if (item.degrees == 0.0) {
      SDL_RenderCopy(renderer, item.texture, &item.source, &item.target);
    } else {
      SDL_RenderCopyEx(renderer, item.texture, &item.source, &item.target, item.degrees, &item.centre, SDL_FLIP_NONE);
    }
  }
  if (line.shown) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, line.red, line.green, line.blue, line.alpha);
    SDL_RenderDrawLine(renderer, static_cast<int>(line.startX), static_cast<int>(line.startY),
                       static_cast<int>(line.endX), static_cast<int>(line.endY));
  }
  SDL_RenderPresent(renderer);
}
