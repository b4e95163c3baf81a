#include "graphics/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <cmath>
#include <numbers>

#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"
#include "graphics/FontFinder.h"
#include "graphics/SdlFirstCopy.h"
#include "graphics/OutlinedText.h"
#include "graphics/SdlTextureManager.h"
#include "graphics/Viewport.h"
#include "text/GameText.h"
#include "text/TextEntry.h"

namespace {
constexpr size_t TEXT_SLOTS = 64;      // texts drawn without allocating; more are made when needed

uint32_t toArgb(Colour colour) {
  return 0xFF000000u + (static_cast<uint32_t>(colour.red) & 0xFF) * 0x10000u +
         (static_cast<uint32_t>(colour.green) & 0xFF) * 0x100u + (static_cast<uint32_t>(colour.blue) & 0xFF);
}

Uint8 channel(uint32_t argb, int shift) { return static_cast<Uint8>((argb >> shift) & 0xFF); }

// 255 is opaque; anything else is clamped into 0..255.
Uint8 itemAlpha(int32_t alpha) { return static_cast<Uint8>(std::clamp(alpha, 0, 255)); }

// Opens the font so that one line is at most the given height in pixels (a cell height, the way
// the game's data files give font sizes).
TTF_Font* openFont(const std::string& file, int32_t height) {
  // A font that is no regular file of a sane size is not opened: it could block the start for ever.
  if (file.empty() || height <= 0 || MediaFile::refusal(file)) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), height);
  if (!font) return nullptr;
  const int lineHeight = TTF_FontHeight(font);
  if (lineHeight > height) {
    TTF_SetFontSize(font, static_cast<int>(std::max<int64_t>(1, int64_t{height} * height / lineHeight)));
  }
  return font;
}
}  // namespace

void SdlGraphics::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlGraphics::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlGraphics::FontDeleter::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

SdlGraphics::SdlGraphics(GameText& gameText) : GameGraphics(gameText), textSlots(TEXT_SLOTS) {
  for (CachedText& slot : textSlots) slot.text.reserve(TextEntry::ROOM);
  hiddenItems.reserve(WORLD_LIST_CAPACITY);
  itemAreas.reserve(WORLD_LIST_CAPACITY);
  composedItems.reserve(WORLD_LIST_CAPACITY);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (TTF_Init() != 0) Log::problem("fonts", std::string("SDL_ttf could not start: ") + TTF_GetError());
}

SdlGraphics::~SdlGraphics() {
  shutdown();
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<TextureManager> SdlGraphics::createTextureManager() {
  auto manager = std::make_unique<SdlTextureManager>(*this);
  manager->setGraphics(this);
  return manager;
}

bool SdlGraphics::initGraphics(SDL_Window* gameWindow) {
  window = gameWindow;
  return createRenderer();
}

bool SdlGraphics::createRenderer() {
  if (!window) {
    writeDebugOutput("FAILED");
    return false;
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::problem("renderer", std::string("could not be created: ") + SDL_GetError());
    writeDebugOutput("FAILED");
    return false;
  }
  writeDebugOutput("SUCCEEDED");
  // Software rendering copies images faster than it fills triangles; elsewhere each draw costs,
  // and a clear, which tells the driver that the old pixels are no longer needed, costs less
  // than drawing over them (measured on llvmpipe).
  const bool software = rendererName() == "software";
  batching = !software;
  clearsCovered = !software;
  turning = software;
  staging.start(turning ? renderer : nullptr);
  composites.start(renderer, software);
  // The window has any size: the game's pixels are scaled to fit, the mouse mapped back.
  SDL_RenderSetLogicalSize(renderer, screenWidth, screenHeight);
  // Every image, text and the aiming line are blended.
  const bool blending = SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND) == 0;
  writeDebugOutput("\nD3DXCreateSprite(): ");
  writeDebugOutput(blending ? "SUCCEEDED" : "FAILED");
  initTextFont(textFontHeight);
  return blending;
}

void SdlGraphics::initTextFont(int32_t height) {
  textFontHeight = height;
  if (fontFile.empty()) fontFile = FontFinder::find();
  // Cached strings and glyphs were made with the old fonts.
  forgetCachedTexts();
  textGlyphs.reset();
  largeTextGlyphs.reset();
  textFont.reset(openFont(fontFile, height));
  largeTextFont.reset(openFont(fontFile, LARGE_FONT_HEIGHT));
  if (textFont) textGlyphs = std::make_unique<SdlGlyphAtlas>(*textFont);
  if (largeTextFont) largeTextGlyphs = std::make_unique<SdlGlyphAtlas>(*largeTextFont);
  // Room to compose a text as large as the screen, taken once: play never waits on it.
  const auto screenPixels = static_cast<size_t>(screenWidth + 2 * OutlinedText::MARGIN) *
                            static_cast<size_t>(screenHeight + 2 * OutlinedText::MARGIN);
  textCoverage.reserve(screenPixels);
  textPixels.reserve(screenPixels);
  // No text is composed wider or taller than the screen, where nothing more of it can show, nor
  // than the renderer's largest texture (0: it has no limit) with the outline round it.
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) info = SDL_RendererInfo{};
  const auto within = [](int32_t screen, int limit) {
    return limit > 2 * OutlinedText::MARGIN ? std::min(screen, limit - 2 * OutlinedText::MARGIN) : screen;
  };
  textRoom = SDL_Point{within(screenWidth, info.max_texture_width), within(screenHeight, info.max_texture_height)};
  makeTextTextures();
  occlusion.reset(screenWidth, screenHeight);
  if ((!textFont || !largeTextFont) && !fontMissingReported) {
    Log::problem(fontFile.empty() ? std::string(FontFinder::FACE) : fontFile, "no usable font; text is not drawn");
    fontMissingReported = true;
  }
}

void SdlGraphics::destroyRenderer() {
  // Textures die with their renderer: let go of them first.
  forgetCachedTexts();
  composites.release();
  staging.forget();
  for (TextureManager* manager : {guiTextureManager.get(), worldTextureManager.get()}) {
    if (manager) static_cast<SdlTextureManager*>(manager)->releaseTextures();
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
}

void SdlGraphics::reloadGraphics() {
  destroyRenderer();
  createRenderer();
  if (guiTextureManager) guiTextureManager->reloadAllTextures();
  if (worldTextureManager) worldTextureManager->reloadAllTextures();
}

void SdlGraphics::onDeviceReset() { deviceReset = true; }

void SdlGraphics::renderGame(const Viewport& viewport) {
  if (deviceReset) {
    // SDL has no reset of a lost device: everything on it is made again. Nothing is drawn now.
    deviceReset = false;
    writeDebugOutput("\ngraphicsDevice->Reset: FAILED - Reloading GPU images");
    reloadGraphics();
    return;
  }
  if (!renderer) return;
  drawingFrame = true;
  if (drawOptimised) {
    findHiddenWorldItems(viewport);
    findComposedWorldItems(viewport);
  }
  if (!clearScreen()) writeDebugOutput("\ngraphicsDevice->Clear(): FAILED");
  renderWorldRenderList(viewport);
  renderGUIRenderList();
  renderText();
  renderOverlayLine();
  saveRequestedScreenshot();
  SDL_RenderPresent(renderer);
  drawingFrame = false;
}

void SdlGraphics::makeFirstCopy(SDL_Texture& texture) {
  if (turning && !drawingFrame) SdlFirstCopy::make(*renderer, texture);
}

// A clear covers the whole window, bars included; the game's own area is then filled. Where the
// window has the game's shape there are no bars, and one clear in the game's colour does both.
// Where it has the game's very size, a game pixel a window pixel, and opaque world items will
// cover every pixel, nothing is cleared unless clearing is the cheaper: each pixel is painted anyway.
bool SdlGraphics::clearScreen() {
  // The colour is opaque: filled without blending, it gives the same pixels for far less work.
  const bool plainFill = drawOptimised && channel(CLEAR_COLOR, 24) == 255;
  int width = 0;
  int height = 0;
  const bool sized = plainFill && SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
  if (!clearsCovered && sized && width == screenWidth && height == screenHeight && occlusion.isHidden(0, 0, width, height)) return true;
  const bool noBars = sized && int64_t{width} * screenHeight == int64_t{height} * screenWidth;
  const uint32_t under = noBars ? CLEAR_COLOR : 0xFF000000u;
  SDL_SetRenderDrawColor(renderer, channel(under, 16), channel(under, 8), channel(under, 0), 255);
  const bool cleared = SDL_RenderClear(renderer) == 0;
  if (noBars) return cleared;
  SDL_SetRenderDrawColor(renderer, channel(CLEAR_COLOR, 16), channel(CLEAR_COLOR, 8), channel(CLEAR_COLOR, 0),
                         channel(CLEAR_COLOR, 24));
  SDL_SetRenderDrawBlendMode(renderer, plainFill ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return cleared && SDL_RenderFillRect(renderer, nullptr) == 0;
}

void SdlGraphics::renderWorldRenderList(const Viewport& viewport) {
  auto& textures = static_cast<SdlTextureManager&>(*worldTextureManager);
  const int32_t offsetX = viewport.getViewportOffsetX();
  const int32_t offsetY = viewport.getViewportOffsetY();
  bool drawn = true;
  for (int32_t i = 0; i < worldRenderList->getSize(); ++i) {
    if (drawOptimised && hiddenItems[static_cast<size_t>(i)]) continue;
    const RenderItem& item = worldRenderList->getItem(i);
    const Placement placement = placementOf(textures, item, offsetX, offsetY, true);
    if (drawOptimised && composedItems[static_cast<size_t>(i)]) {
      drawn = batch.flush(renderer) && drawn;
      drawn = SDL_RenderCopy(renderer, composedItems[static_cast<size_t>(i)], &placement.source, &placement.target) == 0 && drawn;
      continue;
    }
    // Only opaque items are gathered: a translucent one copied on its own gets its alpha as one
    // colour for the whole draw, where in a triangle list every corner carries it and llvmpipe
    // interpolates it across each pixel; the fog's dimmed cells, large and few, cost less apart.
    if (batching && drawOptimised && isOpaque(textures, item) && !placement.empty()) {
      const SdlQuadBatch::Quad quad = quadOf(textures, item, placement, offsetX, offsetY);
      if (!batch.fits(quad)) drawn = batch.flush(renderer) && drawn;
      batch.add(quad);
      continue;
    }
    drawn = batch.flush(renderer) && drawn;
    drawItem(textures, item, placement);
  }
  drawn = batch.flush(renderer) && drawn;
  if (!drawn) writeDebugOutput("\nspriteHandler->Draw: FAILED");
  worldRenderList->clear();
}

SdlQuadBatch::Quad SdlGraphics::quadOf(const SdlTextureManager& textures, const RenderItem& item,
                                       const Placement& placement, int32_t offsetX, int32_t offsetY) {
  SdlQuadBatch::Quad quad;
  quad.texture = placement.texture;
  quad.blending = isOpaque(textures, item) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  quad.source = placement.source;
  quad.target = placement.target;
  quad.cell = SDL_Point{item.x + offsetX, item.y + offsetY};
  SDL_QueryTexture(placement.texture, nullptr, nullptr, &quad.size.x, &quad.size.y);
  quad.color = SDL_Color{channel(item.tint, 16), channel(item.tint, 8), channel(item.tint, 0), itemAlpha(item.alpha)};
  const SdlTextureManager::Repeated repeated = textures.repeatedTexture(item.textureId);
  quad.repeated = repeated.texture;
  quad.repeats = repeated.count;
  return quad;
}

// From the last item to the first: an item is hidden when opaque items drawn after it cover all
// of it. What is drawn stays the same pixel for pixel.
void SdlGraphics::findHiddenWorldItems(const Viewport& viewport) {
  const auto& textures = static_cast<const SdlTextureManager&>(*worldTextureManager);
  const int32_t offsetX = viewport.getViewportOffsetX();
  const int32_t offsetY = viewport.getViewportOffsetY();
  occlusion.reset(screenWidth, screenHeight);
  hiddenItems.assign(static_cast<size_t>(worldRenderList->getSize()), 0);
  itemAreas.resize(static_cast<size_t>(worldRenderList->getSize()));
  for (int32_t i = worldRenderList->getSize() - 1; i >= 0; --i) {
    const RenderItem& item = worldRenderList->getItem(i);
    const Placement placement = placementOf(textures, item, offsetX, offsetY, true);
    const SDL_Rect area = reachOf(item, placement);
    itemAreas[static_cast<size_t>(i)] = area;
    if (placement.empty() || itemAlpha(item.alpha) == 0 || occlusion.isHidden(area.x, area.y, area.w, area.h)) {
      hiddenItems[static_cast<size_t>(i)] = 1;
    } else if (isOpaque(textures, item)) {
      occlusion.cover(area.x, area.y, area.w, area.h);
    }
  }
}

// A dimmed fog cell over ground tiles, and the see-through tiles on them, is drawn as one opaque
// copy rather than the tiles and a blended cell: the same pixels, as the composite was drawn the
// same way.
void SdlGraphics::findComposedWorldItems(const Viewport& viewport) {
  const auto& textures = static_cast<const SdlTextureManager&>(*worldTextureManager);
  composedItems.assign(static_cast<size_t>(worldRenderList->getSize()), nullptr);
  composites.startFrame();
  for (int32_t i = 0; i < worldRenderList->getSize(); ++i) {
    if (hiddenItems[static_cast<size_t>(i)]) continue;
    SDL_Texture* composite = compositeFor(textures, i, viewport.getViewportOffsetX(), viewport.getViewportOffsetY());
    if (!composite) continue;
    composedItems[static_cast<size_t>(i)] = composite;
    const SDL_Rect& shown = itemAreas[static_cast<size_t>(i)];
    for (int32_t under = 0; under < i; ++under) {
      if (SDL_HasIntersection(&itemAreas[static_cast<size_t>(under)], &shown)) hiddenItems[static_cast<size_t>(under)] = 1;
    }
  }
}

SDL_Texture* SdlGraphics::compositeFor(const SdlTextureManager& textures, int32_t index, int32_t offsetX, int32_t offsetY) {
  const RenderItem& over = worldRenderList->getItem(index);
  const Uint8 alpha = itemAlpha(over.alpha);
  if (!textures.isOpaque(over.textureId) || alpha == 255 || over.rotationInRadians != 0.0f || over.additive ||
      over.tint != RenderItem::NO_TINT) {
    return nullptr;
  }
  SdlCellComposites::Recipe recipe;
  recipe.over = SdlCellComposites::Image{textures.getTexture(over.textureId), textures.pixelsOf(over.textureId)};
  recipe.alpha = alpha;
  SDL_QueryTexture(recipe.over.texture, nullptr, nullptr, &recipe.size.x, &recipe.size.y);
  const SDL_Point cell{over.x + offsetX, over.y + offsetY};
  const SDL_Rect& shown = itemAreas[static_cast<size_t>(index)];
  size_t tiles = 0;
  size_t overlays = 0;
  for (int32_t i = 0; i < index; ++i) {
    if (hiddenItems[static_cast<size_t>(i)] || !SDL_HasIntersection(&itemAreas[static_cast<size_t>(i)], &shown)) continue;
    const RenderItem& under = worldRenderList->getItem(i);
    const SdlCellComposites::Image image{textures.getTexture(under.textureId), textures.pixelsOf(under.textureId)};
    SDL_Point size{};
    SDL_QueryTexture(image.texture, nullptr, nullptr, &size.x, &size.y);
    if (tiles == 0) recipe.tile = size;
    const SDL_Point at{under.x + offsetX - cell.x, under.y + offsetY - cell.y};
    const bool onTheGrid = size.x == recipe.tile.x && size.y == recipe.tile.y && size.x > 0 && size.y > 0 &&
                           recipe.size.x % size.x == 0 && recipe.size.y % size.y == 0 && at.x >= 0 && at.y >= 0 &&
                           at.x % size.x == 0 && at.y % size.y == 0 && at.x + size.x <= recipe.size.x &&
                           at.y + size.y <= recipe.size.y;
    if (!onTheGrid || under.tint != RenderItem::NO_TINT || itemAlpha(under.alpha) != 255 ||
        under.rotationInRadians != 0.0f || under.additive) {
      return nullptr;
    }
    const auto place = static_cast<size_t>(at.y / size.y * (recipe.size.x / size.x) + at.x / size.x);
    if (place >= SdlCellComposites::MAX_TILES) return nullptr;
    if (isOpaque(textures, under)) {
      recipe.under[place] = image;
      ++tiles;
      continue;
    }
    // A see-through tile lies on the opaque tile drawn at its place before it; over anything else
    // the cell is drawn as before.
    if (!recipe.under[place].texture || overlays == SdlCellComposites::MAX_OVERLAYS) return nullptr;
    recipe.overlays[overlays++] = SdlCellComposites::Overlay{image, static_cast<uint8_t>(place)};
  }
  // Opaque items drawn and not hidden never share a cell of their grid: as many as the cell
  // has, they fill it.
  if (tiles == 0 || tiles != static_cast<size_t>((recipe.size.x / recipe.tile.x) * (recipe.size.y / recipe.tile.y))) {
    return nullptr;
  }
  return composites.composite(recipe);
}

void SdlGraphics::renderGUIRenderList() {
  auto& textures = static_cast<SdlTextureManager&>(*guiTextureManager);
  for (int32_t i = 0; i < guiRenderList->getSize(); ++i) {
    RenderItem item = guiRenderList->getItem(i);
    if (item.textureId == RenderItem::SOLID) {
      fillSolid(item);
      continue;
    }
    item.rotationInRadians = 0.0f;  // GUI images are drawn untransformed
    textures.decodeIfWaiting(item.textureId);
    drawItem(textures, item, placementOf(textures, item, 0, 0, false));
  }
  guiRenderList->clear();
}

// The texture at its own size with its top-left at the item's position plus the offset. World
// items are clipped at the viewport's left and top edges. Optimised, an unturned item leaves out
// its image's fully transparent border, where drawing would change no pixel.
SdlGraphics::Placement SdlGraphics::placementOf(const SdlTextureManager& textures, const RenderItem& item,
                                                int32_t offsetX, int32_t offsetY, bool clip) const {
  Placement placement;
  placement.texture = textures.getTexture(item.textureId);
  if (!placement.texture) return placement;
  SDL_Rect& source = placement.source;
  SDL_Rect& target = placement.target;
  if (drawOptimised && item.rotationInRadians == 0.0f) {
    source = textures.visibleArea(item.textureId);
  } else {
    source = SDL_Rect{};
    SDL_QueryTexture(placement.texture, nullptr, nullptr, &source.w, &source.h);
  }
  target = SDL_Rect{item.x + offsetX + source.x, item.y + offsetY + source.y, source.w, source.h};
  if (!clip) return placement;
  const int32_t cutX = std::clamp(offsetX - target.x, 0, source.w);
  const int32_t cutY = std::clamp(offsetY - target.y, 0, source.h);
  source = SDL_Rect{source.x + cutX, source.y + cutY, source.w - cutX, source.h - cutY};
  target = SDL_Rect{target.x + cutX, target.y + cutY, source.w, source.h};
  return placement;
}

SDL_Rect SdlGraphics::reachOf(const RenderItem& item, const Placement& placement) {
  if (item.rotationInRadians == 0.0f) return placement.target;
  const SDL_Rect& source = placement.source;
  const SDL_Rect& target = placement.target;
  const SDL_Point centre{target.x - source.x + item.width / 2, target.y - source.y + item.height / 2};
  // The farthest corner from the centre, and a pixel more for the turn's rounding.
  double radius = 0.0;
  for (const int32_t x : {target.x, target.x + target.w}) {
    for (const int32_t y : {target.y, target.y + target.h}) radius = std::max(radius, std::hypot(x - centre.x, y - centre.y));
  }
  const auto reach = static_cast<int32_t>(std::ceil(radius)) + 1;
  return SDL_Rect{centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

bool SdlGraphics::isOpaque(const SdlTextureManager& textures, const RenderItem& item) {
  return textures.isOpaque(item.textureId) && itemAlpha(item.alpha) == 255 && item.rotationInRadians == 0.0f &&
         !item.additive;
}

void SdlGraphics::fillSolid(const RenderItem& item) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, channel(item.tint, 16), channel(item.tint, 8), channel(item.tint, 0),
                         itemAlpha(item.alpha));
  const SDL_Rect area{item.x, item.y, item.width, item.height};
  if (SDL_RenderFillRect(renderer, &area) != 0) writeDebugOutput("\nspriteHandler->Draw: FAILED");
}

// The rotation turns about the item's centre on screen. Optimised, an unturned item is copied
// plainly and an opaque one without blending, which gives the same pixels for less work; on the
// software renderer, without the renderer's temporary surfaces or its working out anew how to
// copy a texture drawn another way than the time before (see drawUnturned and drawTurned).
void SdlGraphics::drawItem(const SdlTextureManager& textures, const RenderItem& item, const Placement& placement) {
  if (placement.empty()) return;
  const bool turned = item.rotationInRadians != 0.0f;
  SdlStagingTextures::Drawing drawing;
  drawing.blending = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (drawOptimised && !turned && isOpaque(textures, item)) drawing.blending = SDL_BLENDMODE_NONE;
  drawing.alpha = itemAlpha(item.alpha);
  drawing.tint = SDL_Color{channel(item.tint, 16), channel(item.tint, 8), channel(item.tint, 0), 255};
  const SDL_Surface* pixels = drawOptimised && turning ? textures.pixelsOf(item.textureId) : nullptr;
  const int result = turned ? drawTurned(item, placement, drawing, pixels)
                            : drawUnturned(textures, item.textureId, placement, drawing, pixels);
  if (result != 0) writeDebugOutput("\nspriteHandler->Draw: FAILED");
}

// With the image's pixels at hand (the software renderer), an image's own texture is only drawn
// its usual way (see isUsualDrawing): an opaque image faded is copied from its fading texture,
// any other drawing through the staging texture of its kind.
int SdlGraphics::drawUnturned(const SdlTextureManager& textures, uint32_t id, const Placement& placement,
                              const SdlStagingTextures::Drawing& drawing, const SDL_Surface* pixels) {
  const bool opaque = textures.isOpaque(id);
  if (!pixels || isUsualDrawing(opaque, drawing)) return copyAs(placement, drawing);
  Placement fading = placement;
  fading.texture = textures.fadingTexture(id);
  if (fading.texture && drawing.blending == SDL_BLENDMODE_BLEND && drawing.fades() && !drawing.tinted()) {
    return copyAs(fading, drawing);
  }
  return drawStaged(placement, drawing, *pixels, opaque);
}

// An image's usual drawing, which its own texture is kept set to: at full opacity, untinted, and
// blended unless the image is opaque.
bool SdlGraphics::isUsualDrawing(bool opaque, const SdlStagingTextures::Drawing& drawing) {
  return drawing.blending == (opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND) && !drawing.fades() && !drawing.tinted();
}

// Textures are shared between items: every draw sets its own blending, fading and tint.
void SdlGraphics::setDrawing(SDL_Texture* texture, const SdlStagingTextures::Drawing& drawing) {
  SDL_SetTextureAlphaMod(texture, drawing.alpha);
  SDL_SetTextureColorMod(texture, drawing.tint.r, drawing.tint.g, drawing.tint.b);
  SDL_SetTextureBlendMode(texture, drawing.blending);
}

int SdlGraphics::copyAs(const Placement& placement, const SdlStagingTextures::Drawing& drawing) {
  setDrawing(placement.texture, drawing);
  return SDL_RenderCopy(renderer, placement.texture, &placement.source, &placement.target);
}

int SdlGraphics::drawStaged(const Placement& placement, const SdlStagingTextures::Drawing& drawing,
                            const SDL_Surface& pixels, bool opaque) {
  SdlStagingTextures::Drawing staged = drawing;
  staged.withAlpha = !opaque;
  const SDL_Rect& source = placement.source;
  const auto* first = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) + source.y * pixels.pitch) + source.x;
  return staging.draw(first, pixels.pitch, SDL_Point{source.w, source.h}, staged, placement.target);
}

int SdlGraphics::drawTurned(const RenderItem& item, const Placement& placement, const SdlStagingTextures::Drawing& drawing,
                            const SDL_Surface* pixels) {
  const SDL_Rect& source = placement.source;
  const SDL_FRect target{static_cast<float>(placement.target.x), static_cast<float>(placement.target.y),
                         static_cast<float>(placement.target.w), static_cast<float>(placement.target.h)};
  const int32_t screenX = placement.target.x - source.x;
  const int32_t screenY = placement.target.y - source.y;
  const SDL_FPoint centre{static_cast<float>(screenX + item.width / 2) - target.x,
                          static_cast<float>(screenY + item.height / 2) - target.y};
  const double degrees = item.rotationInRadians * 180.0 / std::numbers::pi;
  if (pixels && SdlTurnedImage::handles(*renderer, *placement.texture, source, placement.target, degrees)) {
    return turnedImage.draw(staging, *pixels, source, placement.target, degrees, centre, drawing);
  }
  setDrawing(placement.texture, drawing);
  return SDL_RenderCopyExF(renderer, placement.texture, &source, &target, degrees, &centre, SDL_FLIP_NONE);
}

uint32_t SdlGraphics::colorOf(const TextEntry& entry) const {
  if (entry.colour == TextEntry::FONT_COLOR) return fontColor;
  return (toArgb(entry.colour) & 0x00FFFFFFu) | (static_cast<uint32_t>(itemAlpha(entry.alpha)) << 24);
}

void SdlGraphics::renderTextToDraw(TextEntry& entry) {
  if (!renderer || !entry.text || entry.text->empty() || entry.width <= 0 || entry.height <= 0) return;
  if (!glyphsFor(entry.largeFont)) return;
  const CachedText& cached = cachedTextFor(entry);
  if (!cached.texture) {
    writeDebugOutput("\ntextFont->DrawText: FAILED");
    return;
  }
  // Top-left aligned and clipped to the entry's rectangle, the outline one pixel round it.
  constexpr int32_t margin = OutlinedText::MARGIN;
  const SDL_Rect source{0, 0, cached.shown.x + 2 * margin, cached.shown.y + 2 * margin};
  const SDL_Rect target{entry.x - margin, entry.y - margin, source.w, source.h};
  if (drawText(*cached.texture, source, target, channel(colorOf(entry), 24)) != 0) {
    writeDebugOutput("\ntextFont->DrawText: FAILED");
  }
}

// Optimised on the software renderer, a fading text is drawn through a staging texture, so that
// the text's own stays set for full opacity; its pixels are read where the texture keeps them.
int SdlGraphics::drawText(SDL_Texture& texture, const SDL_Rect& source, const SDL_Rect& target, uint8_t alpha) {
  void* pixels = nullptr;
  int pitch = 0;
  if (alpha == 255 || !drawOptimised || !staging.started() || SDL_LockTexture(&texture, &source, &pixels, &pitch) != 0) {
    SDL_SetTextureAlphaMod(&texture, alpha);
    return SDL_RenderCopy(renderer, &texture, &source, &target);
  }
  SdlStagingTextures::Drawing faded;
  faded.alpha = alpha;
  const int result = staging.draw(static_cast<const uint32_t*>(pixels), pitch, SDL_Point{source.w, source.h}, faded, target);
  SDL_UnlockTexture(&texture);
  return result;
}

GameGraphics::TextSize SdlGraphics::measureText(const TextEntry& entry) {
  if (!renderer || !entry.text || entry.text->empty() || entry.width <= 0 || entry.height <= 0) return {};
  if (!glyphsFor(entry.largeFont)) return {};
  const CachedText& cached = cachedTextFor(entry);
  if (!cached.texture) return {};
  return {cached.shown.x, cached.shown.y};
}

GameGraphics::TextSize SdlGraphics::measureString(const std::wstring& text, bool largeFont) {
  SdlGlyphAtlas* glyphs = glyphsFor(largeFont);
  if (!glyphs) return {};
  const SdlGlyphAtlas::Size size = glyphs->measure(text);
  return {size.width, size.height};
}

size_t SdlGraphics::slotOf(const TextEntry& entry) const {
  size_t slot = 0;
  while (slot < textSlotsUsed && textSlots[slot].entry != &entry) ++slot;
  return slot;
}

void SdlGraphics::forgetCachedTexts() {
  for (CachedText& slot : textSlots) {
    slot.entry = nullptr;
    slot.text.clear();
    slot.texture.reset();
    slot.room = SDL_Point{};
  }
  textSlotsUsed = 0;
}

// On the software renderer, every slot's texture, made with the renderer with room for a line of
// large text across the screen, so that texts first drawn in play make none: larger ones are
// made when needed. (On OpenGL, drawing from such textures cost more than making them in play.)
void SdlGraphics::makeTextTextures() {
  if (!renderer || !turning) return;
  constexpr int32_t margin = OutlinedText::MARGIN;
  const SDL_Point room{textRoom.x + 2 * margin, std::min(LARGE_FONT_HEIGHT, textRoom.y) + 2 * margin};
  for (CachedText& slot : textSlots) {
    slot.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, room.x, room.y));
    if (!slot.texture) continue;
    slot.room = room;
    SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
    makeFirstCopy(*slot.texture);
  }
  // Fading texts are drawn through the staging texture for faded blending.
  SdlStagingTextures::Drawing faded;
  faded.alpha = 128;
  staging.makeRoom(faded, room);
}

// The entry's texture, composed again only when its string, font, colour or rectangle changed.
SdlGraphics::CachedText& SdlGraphics::cachedTextFor(const TextEntry& entry) {
  const size_t slot = slotOf(entry);
  if (slot == textSlotsUsed) {
    if (textSlotsUsed == textSlots.size()) textSlots.emplace_back();
    textSlots[textSlotsUsed++].entry = &entry;
  }
  CachedText& cached = textSlots[slot];
  SdlGlyphAtlas& glyphs = *glyphsFor(entry.largeFont);
  const bool sameText = cached.text == *entry.text && cached.largeFont == entry.largeFont;
  if (!sameText) {
    cached.text = *entry.text;
    cached.largeFont = entry.largeFont;
    const SdlGlyphAtlas::Size size = glyphs.measure(cached.text);
    cached.width = size.width;
    cached.height = size.height;
  }
  const uint32_t rgb = colorOf(entry) & 0x00FFFFFFu;
  const SDL_Point shown{std::min({cached.width, entry.width, textRoom.x}),
                        std::min({cached.height, entry.height, textRoom.y})};
  if (sameText && cached.texture && cached.rgb == rgb && cached.shown.x == shown.x && cached.shown.y == shown.y) {
    return cached;
  }
  cached.rgb = rgb;
  cached.shown = shown;
  composeText(cached, glyphs);
  return cached;
}

// Lays the glyphs out, outlines and colours them, and puts the pixels into the entry's texture,
// which is made anew only when it is too small for them.
void SdlGraphics::composeText(CachedText& cached, SdlGlyphAtlas& glyphs) {
  constexpr int32_t margin = OutlinedText::MARGIN;
  const int32_t width = cached.shown.x + 2 * margin;
  const int32_t height = cached.shown.y + 2 * margin;
  const auto pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  textCoverage.assign(pixels, 0);
  textPixels.resize(pixels);
  glyphs.draw(cached.text, textCoverage.data(), width, margin + cached.shown.x, margin + cached.shown.y, margin, margin);
  OutlinedText::compose(textCoverage.data(), width, height, cached.rgb, textPixels.data());
  if (!cached.texture || cached.room.x < width || cached.room.y < height) {
    cached.room = SDL_Point{std::max(cached.room.x, width), std::max(cached.room.y, height)};
    cached.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           cached.room.x, cached.room.y));
    if (!cached.texture) return;
    SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect area{0, 0, width, height};
  if (SDL_UpdateTexture(cached.texture.get(), &area, textPixels.data(), width * static_cast<int>(sizeof(uint32_t))) != 0) {
    cached.texture.reset();
    cached.room = SDL_Point{};
  }
}

std::string SdlGraphics::rendererName() const {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? std::string(info.name) : std::string();
}

SDL_Point SdlGraphics::drawnTextSize(const TextEntry& entry) const {
  const size_t slot = slotOf(entry);
  return slot < textSlotsUsed && textSlots[slot].texture ? textSlots[slot].shown : SDL_Point{0, 0};
}

SdlGlyphAtlas* SdlGraphics::glyphsFor(bool largeFont) const {
  return largeFont ? largeTextGlyphs.get() : textGlyphs.get();
}

void SdlGraphics::renderOverlayLine() {
  if (!overlayLine.shown) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const Colour& colour = overlayLine.colour;
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour.red), static_cast<Uint8>(colour.green),
                         static_cast<Uint8>(colour.blue), overlayLine.alpha);
  const SDL_FPoint from{overlayLine.startX, overlayLine.startY};
  const SDL_FPoint to{overlayLine.endX, overlayLine.endY};
  if (drawOptimised) {
    linePoints.draw(*renderer, from, to);
  } else {
    SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
  }
}

void SdlGraphics::setColorKey(Colour key) { colorKey = toArgb(key); }

void SdlGraphics::setFontColor(Colour colour) { fontColor = toArgb(colour); }

void SdlGraphics::applyColorKey(SDL_Surface& surface) const {
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  for (int row = 0; row < surface.h; ++row) {
    auto* pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + row * surface.pitch);
    for (int column = 0; column < surface.w; ++column) {
      if (pixels[column] == colorKey) pixels[column] = 0;
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

SdlGraphics::SurfacePtr SdlGraphics::captureFrame() const {
  if (!renderer) return nullptr;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  // Pixels are read through the viewport: without the logical size it is the whole window.
  int logicalWidth = 0;
  int logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  const bool read =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
  return read ? std::move(surface) : nullptr;
}

void SdlGraphics::saveRequestedScreenshot() {
  if (screenshotPath.empty()) return;
  screenshotSaved = saveScreenshot(screenshotPath);
  if (screenshotSaved) std::cout << "Screenshot: " << screenshotPath << std::endl;
  screenshotPath.clear();
}

bool SdlGraphics::saveScreenshot(const std::string& path) const {
  SurfacePtr frame = captureFrame();
  if (!frame) return false;
  if (IMG_SavePNG(frame.get(), path.c_str()) != 0) {
    Log::problem(path, std::string("screenshot cannot be written: ") + IMG_GetError());
    return false;
  }
  return true;
}

void SdlGraphics::writeDebugOutput(const char* message) { text.writeDebugOutput(message); }

void SdlGraphics::shutdown() {
  destroyRenderer();
  textGlyphs.reset();
  largeTextGlyphs.reset();
  textFont.reset();
  largeTextFont.reset();
}
