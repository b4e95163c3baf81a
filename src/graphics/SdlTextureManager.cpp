/*
 * Turns image files, or regions cut from them, into renderer textures indexed by the ids of its
 * path table. Each id also records whether its image is opaque and where it is visible, and,
 * depending on the graphics, gets a repeated texture, kept pixels and a fading texture. Every
 * image is decoded to ARGB8888, registered by store, and given its textures by makeTexture. While
 * decoding is deferred, loadTexture only registers a waiting entry, which decodeIfWaiting or
 * decodeDeferred decodes later.
 */
#include "graphics/SdlTextureManager.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"
#include "graphics/SdlGraphics.h"
#include "platform/SdlImageFile.h"

namespace {
// The largest repeated texture, in pixels each way: four 32-pixel tiles, a block as large as a
// fog cell, which llvmpipe fills at about the cost of its pixels alone.
constexpr int REPEAT_SPAN = 128;
}  // namespace

void SdlTextureManager::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

void SdlTextureManager::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void SdlTextureManager::clearAllTextures() {
  textures.clear();
  sdlGraphics.texturesChanged();
  pathTable.clear();
  // The files may change before the next level loads (a designer's reload).
  reportUncutTiles();
  // Dropped so the next cut decodes the file afresh, even under the same path.
  sheet.reset();
  sheetPath.clear();
  sheetTried = false;
}

uint32_t SdlTextureManager::loadTexture(const std::wstring& path) {
  const std::string file = WideText::narrow(path);
  if (deferring) {
    if (!acceptsImage(file)) return FAILED_LOAD;
    const uint32_t id = registerImage(path, path, ImageRegion{});
    // registerImage keeps a texture left from an earlier load of the key; dropping it makes the id
    // draw nothing until it is decoded.
    textures[id].texture.reset();
    textures[id].waiting = true;
    return id;
  }
  SurfacePtr surface = readImage(file);
  return surface ? store(path, path, ImageRegion{}, std::move(surface)) : FAILED_LOAD;
}

uint32_t SdlTextureManager::loadTexture(const std::wstring& path, const ImageRegion& region) {
  // A whole image takes the bare path as its key, so it shares its id with a plain load of the
  // file.
  if (region.isWhole()) return loadTexture(path);
  SurfacePtr tile = cutImage(path, region);
  if (!tile) return FAILED_LOAD;
  // The key tells the tiles of one image apart; a line break is in no path a data file gives.
  std::wstring key = path + L"\n";
  // The key is the path, a line break, then x, y, width and height, each followed by a comma.
  for (int32_t value : {region.x, region.y, region.width, region.height}) {
    WideText::appendNumber(key, value);
    key += L',';
  }
  return store(key, path, region, std::move(tile));
}

SdlTextureManager::SurfacePtr SdlTextureManager::cutImage(const std::wstring& path, const ImageRegion& region) {
  // Decoded only when the path differs from the last sheet; a sheet that fails is tried once, and
  // its problem is reused for every tile. The previous sheet's uncut tiles are reported first,
  // while sheetPath still names it.
  if (!sheetTried || sheetPath != path) {
    reportUncutTiles();
    sheetPath = path;
    sheetTried = true;
    sheet = decodeImage(WideText::narrow(path), sheetProblem);
  }
  if (!sheet) return tileNotCut(sheetProblem);
  // Compared by subtraction, so x + width is never formed. Example: on a 64 x 64 sheet, a 32-pixel
  // tile at x 48 gives 48 > 64 - 32, so it lies outside.
  if (region.x < 0 || region.y < 0 || region.x > sheet->w - region.width || region.y > sheet->h - region.height) {
    return tileNotCut("image cannot be cut: the tile at " + std::to_string(region.x) + ", " + std::to_string(region.y) +
                      " lies outside its " + std::to_string(sheet->w) + " x " + std::to_string(sheet->h) + " pixels");
  }
  SurfacePtr tile(SDL_CreateRGBSurfaceWithFormat(0, region.width, region.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!tile) return tileNotCut(std::string("image cannot be cut: ") + SDL_GetError());
  // Copied as it is, alpha included, not blended onto the empty surface.
  SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
  SDL_Rect source{region.x, region.y, region.width, region.height};
  SDL_BlitSurface(sheet.get(), &source, tile.get(), nullptr);
  return tile;
}

SdlTextureManager::SurfacePtr SdlTextureManager::tileNotCut(std::string why) {
  // Only the first problem is kept; later ones are just counted.
  if (uncutTiles++ == 0) firstUncut = std::move(why);
  return nullptr;
}

void SdlTextureManager::reportUncutTiles() {
  // One line per sheet, with its first problem and the count; the count then starts again.
  if (uncutTiles == 0) return;
  Log::problem(WideText::narrow(sheetPath), firstUncut + "; " + std::to_string(uncutTiles) +
                                                (uncutTiles == 1 ? " tile" : " tiles") + " not drawn");
  uncutTiles = 0;
}

bool SdlTextureManager::acceptsImage(const std::string& file) {
  const std::optional<std::string> why = MediaFile::imageRefusal(file);
  if (why) Log::problem(file, "image cannot be loaded: " + *why);
  return !why;
}

SdlTextureManager::SurfacePtr SdlTextureManager::readImage(const std::string& file) {
  std::string why;
  SurfacePtr surface = decodeImage(file, why);
  if (!surface) Log::problem(file, why);
  return surface;
}

SdlTextureManager::SurfacePtr SdlTextureManager::decodeImage(const std::string& file, std::string& why) {
  SDL_Surface* loaded = SdlImageFile::load(file, why);
  if (!loaded) {
    why = "image cannot be loaded: " + why;
    return nullptr;
  }
  SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(loaded);
  if (!surface) {
    why = std::string("image cannot be converted: ") + SDL_GetError();
    return nullptr;
  }
  sdlGraphics.applyColorKey(*surface);
  return surface;
}

uint32_t SdlTextureManager::registerImage(const std::wstring& key, const std::wstring& path, const ImageRegion& region) {
  const uint32_t id = pathTable.putStringInTable(key);
  // The vector follows the table's size, so every id the table hands out indexes an entry; an
  // entry already there keeps its textures.
  textures.resize(pathTable.size());
  textures[id].path = path;
  textures[id].region = region;
  return id;
}

uint32_t SdlTextureManager::store(const std::wstring& key, const std::wstring& path, const ImageRegion& region,
                                  SurfacePtr surface) {
  const uint32_t id = registerImage(key, path, region);
  makeTexture(textures[id], std::move(surface));
  return id;
}

void SdlTextureManager::decodeIfWaiting(uint32_t id) {
  if (id >= textures.size() || !textures[id].waiting) return;
  Entry& entry = textures[id];
  // Cleared before decoding, so an image that fails is not read again on every draw.
  entry.waiting = false;
  // An image that no longer decodes is said on stderr and draws nothing.
  if (SurfacePtr surface = readImage(WideText::narrow(entry.path))) makeTexture(entry, std::move(surface));
}

void SdlTextureManager::decodeDeferred() {
  for (uint32_t id = 0; id < textures.size(); ++id) decodeIfWaiting(id);
}

void SdlTextureManager::makeTexture(Entry& entry, SurfacePtr surface) {
  entry.waiting = false;
  entry.opaque = isFullyOpaque(*surface);
  entry.visible = entry.opaque ? SDL_Rect{0, 0, surface->w, surface->h} : visibleAreaOf(*surface);
  // An image without transparency gets a texture without an alpha channel, as SDL itself gives a
  // plain program: drawn translucent (the fog's dimmed cells) the renderer then blends with one
  // alpha for the whole image, several times faster than modulating every pixel's alpha.
  const SurfacePtr plain = entry.opaque ? withoutAlphaChannel(*surface) : nullptr;
  SDL_Surface& drawn = plain ? *plain : *surface;  // the alpha channel costs only speed
  // The old textures go before new ones are made, even when there is no renderer to make new ones.
  entry.texture.reset();
  entry.repeated.reset();
  entry.repeats = SDL_Point{1, 1};
  sdlGraphics.texturesChanged();
  if (SDL_Renderer* renderer = sdlGraphics.getRenderer()) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, &drawn));
    // Set for the image's usual drawing: plain and, unless it is opaque, blended.
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (entry.texture) sdlGraphics.makeFirstCopy(*entry.texture);
    if (entry.texture && entry.opaque && sdlGraphics.isBatching()) makeRepeatedTexture(entry, drawn, *renderer);
  }
  // Example: a 300 x 200 image is never kept (KEPT_SIDE is 256); a 64 x 64 one is kept when the
  // graphics turn images themselves.
  const bool kept = sdlGraphics.turnsImagesItself() && surface->w <= KEPT_SIDE && surface->h <= KEPT_SIDE;
  // Either way the surface lives on, in the entry or here until the method ends, so `drawn` stays
  // valid for the fading texture.
  entry.pixels = kept ? std::move(surface) : nullptr;
  entry.fading.reset();
  if (kept && entry.opaque && entry.texture) makeFadingTexture(entry, drawn);
}

void SdlTextureManager::makeFadingTexture(Entry& entry, SDL_Surface& surface) {
  entry.fading.reset(SDL_CreateTextureFromSurface(sdlGraphics.getRenderer(), &surface));
  if (!entry.fading) return;
  // Set once, blended at alpha 128, so fading draws change nothing on the plain texture.
  SDL_SetTextureBlendMode(entry.fading.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(entry.fading.get(), 128);
  sdlGraphics.makeFirstCopy(*entry.fading);
}

void SdlTextureManager::makeRepeatedTexture(Entry& entry, SDL_Surface& surface, SDL_Renderer& renderer) {
  // Example: a 32 x 32 image gives 4 x 4 (a 128 x 128 texture), 64 x 32 gives 2 x 4, and 200 x 16
  // gives 1 x 8; an image over 64 pixels each way gives 1 x 1 and so no texture.
  const SDL_Point count{std::max(1, REPEAT_SPAN / surface.w), std::max(1, REPEAT_SPAN / surface.h)};
  if (count.x * count.y == 1) return;
  const SurfacePtr repeated(
      SDL_CreateRGBSurfaceWithFormat(0, surface.w * count.x, surface.h * count.y, 32, surface.format->format));
  // Without it, tiles are drawn one by one: the same picture.
  if (!repeated) return;
  SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
  for (int row = 0; row < count.y; ++row) {
    for (int column = 0; column < count.x; ++column) {
      SDL_Rect at{column * surface.w, row * surface.h, surface.w, surface.h};
      SDL_BlitSurface(&surface, nullptr, repeated.get(), &at);
    }
  }
  entry.repeated.reset(SDL_CreateTextureFromSurface(&renderer, repeated.get()));
  // The count is set only with a texture, so an entry without one keeps 1 x 1.
  if (entry.repeated) entry.repeats = count;
}

SdlTextureManager::SurfacePtr SdlTextureManager::withoutAlphaChannel(SDL_Surface& surface) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGB888, 0));
}

bool SdlTextureManager::isFullyOpaque(const SDL_Surface& surface) {
  for (int row = 0; row < surface.h; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + row * surface.pitch);
    // At or above 0xFF000000 means the top byte, ARGB8888's alpha, is 255; rows are reached
    // through the pitch.
    if (!std::all_of(pixels, pixels + surface.w, [](uint32_t argb) { return argb >= 0xFF000000u; })) return false;
  }
  return true;
}

SDL_Rect SdlTextureManager::visibleAreaOf(const SDL_Surface& surface) {
  int left = surface.w;
  int right = 0;  // past the last column
  int top = surface.h;
  int bottom = 0;
  for (int row = 0; row < surface.h; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + row * surface.pitch);
    const auto seen = [](uint32_t argb) { return argb >= 0x01000000u; };
    const auto* first = std::find_if(pixels, pixels + surface.w, seen);
    if (first == pixels + surface.w) continue;
    // Searched backwards from the row's end, stopping at `first`; base() is one past the last seen
    // pixel. Example: seen pixels at columns 3 to 7 give first 3 and base 8, so right 8 and width
    // 5.
    const auto last = std::find_if(std::make_reverse_iterator(pixels + surface.w), std::make_reverse_iterator(first), seen);
    left = std::min(left, static_cast<int>(first - pixels));
    right = std::max(right, static_cast<int>(last.base() - pixels));
    top = std::min(top, row);
    bottom = row + 1;
  }
  // With no seen pixel, top stays h and bottom 0, giving an empty rectangle; a surface with no
  // rows gives one too.
  return bottom > top ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{};
}

void SdlTextureManager::releaseTextures() {
  // Paths, regions, kept pixels and opaqueness stay, so reloadAllTextures can remake every id.
  for (Entry& entry : textures) {
    entry.texture.reset();
    entry.repeated.reset();
    entry.fading.reset();
  }
  sdlGraphics.texturesChanged();
}

void SdlTextureManager::reloadAllTextures() {
  // Each id is loaded again by its path and region; while deferring, whole images are only
  // registered as waiting.
  for (uint32_t id = 0; id < pathTable.size(); ++id) {
    // Copied: loading writes the entry.
    const std::wstring path = textures[id].path;
    loadTexture(path, textures[id].region);
  }
  sheet.reset();
}

SdlTextureManager::Repeated SdlTextureManager::repeatedTexture(uint32_t id) const {
  // An empty Repeated, with no texture and 1 x 1, for an unknown id or one without a repeated
  // texture.
  if (id >= textures.size() || !textures[id].repeated) return {};
  return Repeated{textures[id].repeated.get(), textures[id].repeats};
}

SDL_Texture* SdlTextureManager::getTexture(uint32_t id) const {
  return id < textures.size() ? textures[id].texture.get() : nullptr;
}
