#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "graphics/TextureManager.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
class SdlGraphics;

// Textures on SDL's renderer, loaded from image files through SDL_image.
class SdlTextureManager : public TextureManager {
 public:
  explicit SdlTextureManager(SdlGraphics& graphics) : sdlGraphics(graphics) {}

  void clearAllTextures() override;
  uint32_t loadTexture(const std::wstring& path) override;
  uint32_t loadTexture(const std::wstring& path, const ImageRegion& region) override;
  void reloadAllTextures() override;
  void setDecodingDeferred(bool deferred) override { deferring = deferred; }
  void decodeDeferred() override;
  void reportUncutTiles() override;
  // Decodes the id's image if it is still waiting (what draws an image calls first).
  void decodeIfWaiting(uint32_t id);

  // Drops every platform texture but keeps the paths and ids (the renderer is going away).
  void releaseTextures();
  // The texture of an id, or nothing for an id this manager never handed out.
  SDL_Texture* getTexture(uint32_t id) const;
  // The id's image as ARGB8888 pixels, kept beside its texture where the renderer's own turned
  // copy would make a temporary surface for every draw (the software renderer), for images up to
  // KEPT_SIDE pixels a side; nothing otherwise.
  const SDL_Surface* pixelsOf(uint32_t id) const { return id < textures.size() ? textures[id].pixels.get() : nullptr; }
  static constexpr int KEPT_SIDE = 256;
  // A second texture of an opaque image, set for fading, where pixels are kept: an opaque image
  // drawn faded (the fog's dimmed cells) is copied from it rather than through a staging texture.
  SDL_Texture* fadingTexture(uint32_t id) const { return id < textures.size() ? textures[id].fading.get() : nullptr; }
  // Whether every pixel of the id's image is fully opaque: it may be drawn without blending.
  bool isOpaque(uint32_t id) const { return id < textures.size() && textures[id].opaque; }
  // The smallest rectangle, in the id's image pixels, that holds every pixel of it that is not
  // fully transparent: outside it, drawing the image changes nothing. Empty for an unknown id.
  SDL_Rect visibleArea(uint32_t id) const { return id < textures.size() ? textures[id].visible : SDL_Rect{}; }
  // An opaque image repeated `count.x` times across and `count.y` times down one texture, so that
  // a block of equal tiles is drawn as one rectangle. Made only for a renderer that draws grids
  // in batches, and only for images small enough to repeat; no texture otherwise.
  struct Repeated {
    SDL_Texture* texture = nullptr;  // not owned
    SDL_Point count{1, 1};
  };
  Repeated repeatedTexture(uint32_t id) const;
  // Whether every pixel of an ARGB8888 surface is fully opaque.
  static bool isFullyOpaque(const SDL_Surface& surface);
  // The smallest rectangle holding every pixel of an ARGB8888 surface that is not fully
  // transparent; empty when there is none.
  static SDL_Rect visibleAreaOf(const SDL_Surface& surface);

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
  // The surface converted to a format without alpha, or nothing when it cannot be.
  static SurfacePtr withoutAlphaChannel(SDL_Surface& surface);
  // Whether the file may be opened as an image (its header read); said on stderr when not.
  static bool acceptsImage(const std::string& file);
  // The image as ARGB8888 with the colour key applied; null (said on stderr) when it cannot be read.
  SurfacePtr readImage(const std::string& file);
  // The same, quietly: the line that says why not is put into `why`.
  SurfacePtr decodeImage(const std::string& file, std::string& why);
  // The region of the image, from the last image cut while the same file is cut again; null,
  // counted for reportUncutTiles, when the image cannot be read or the region is not inside it.
  SurfacePtr cutImage(const std::wstring& path, const ImageRegion& region);
  SurfacePtr tileNotCut(std::string why);
  // The key's id, its entry naming the image; the entry's texture is left as it was.
  uint32_t registerImage(const std::wstring& key, const std::wstring& path, const ImageRegion& region);
  // Registers the key and makes its texture from the surface.
  uint32_t store(const std::wstring& key, const std::wstring& path, const ImageRegion& region, SurfacePtr surface);

  struct Entry {
    TexturePtr texture;
    SurfacePtr pixels;    // see pixelsOf
    TexturePtr fading;    // see fadingTexture
    TexturePtr repeated;  // see repeatedTexture
    SDL_Point repeats{1, 1};
    bool opaque = false;
    SDL_Rect visible{};    // image pixels; see visibleArea
    bool waiting = false;  // registered while decoding was deferred, not decoded yet
    std::wstring path;    // the image file
    ImageRegion region;   // its part, for a cut tile
  };
  // The entry's texture (and whether it is opaque) from its decoded image.
  void makeTexture(Entry& entry, SurfacePtr surface);
  // The entry's fading texture from its opaque image without alpha (see fadingTexture).
  void makeFadingTexture(Entry& entry, SDL_Surface& surface);
  // The entry's repeated texture from its opaque image, when the image is small enough.
  static void makeRepeatedTexture(Entry& entry, SDL_Surface& surface, SDL_Renderer& renderer);

  SdlGraphics& sdlGraphics;
  bool deferring = false;
  std::vector<Entry> textures;  // indexed by id, so a frame's look-ups are array reads
  // A tileset image being cut into tiles is decoded once for all its tiles, and tried once when
  // it cannot be: its tiles that cannot be cut are counted, the first one's problem kept.
  std::wstring sheetPath;
  bool sheetTried = false;
  SurfacePtr sheet;
  std::string sheetProblem;  // why it cannot be decoded
  uint32_t uncutTiles = 0;
  std::string firstUncut;  // why the first of them cannot be cut
};
