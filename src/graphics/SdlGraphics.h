#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "graphics/GameGraphics.h"
#include "graphics/OcclusionMask.h"
#include "graphics/SdlCellComposites.h"
#include "graphics/SdlLinePoints.h"
#include "graphics/SdlStagingTextures.h"
#include "graphics/SdlTurnedImage.h"
#include "graphics/SdlGlyphAtlas.h"
#include "graphics/SdlQuadBatch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
class SdlTextureManager;
class Viewport;

// The renderer on SDL_Renderer: accelerated where there is one, software otherwise. Text goes
// through SDL_ttf with a bold monospaced font, each glyph rendered once; each text entry keeps
// one texture of its string, outline and colour composed, remade only when one of them changes
// (into the same texture while it is large enough), so an unchanged frame allocates nothing and
// draws each text with one copy.
class SdlGraphics : public GameGraphics {
 public:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

  static constexpr int32_t LARGE_FONT_HEIGHT = 30;
  static constexpr uint32_t CLEAR_COLOR = 0xFF606060;  // ARGB

  explicit SdlGraphics(GameText& text);
  ~SdlGraphics() override;

  std::unique_ptr<TextureManager> createTextureManager() override;
  // Creates the renderer on the window; it draws the configured size of game pixels scaled to the
  // window, letterboxed with black bars. False when there is no renderer.
  bool initGraphics(SDL_Window* window);
  void initTextFont(int32_t height) override;
  void reloadGraphics() override;
  void renderGame(const Viewport& viewport) override;
  // Each text is drawn over a one-pixel dark outline in its own alpha, so it reads on any ground.
  void renderTextToDraw(TextEntry& entry) override;
  TextSize measureText(const TextEntry& entry) override;
  TextSize measureString(const std::wstring& text, bool largeFont) override;
  void setColorKey(Colour key) override;
  void setFontColor(Colour colour) override;
  void shutdown() override;
  void onDeviceReset() override;
  // The next frame drawn is also written to the PNG file, and its path printed on stdout.
  void requestScreenshot(const std::string& path) override { screenshotPath = path; }
  bool takeScreenshotSaved() override { return std::exchange(screenshotSaved, false); }

  SDL_Renderer* getRenderer() const { return renderer; }
  // The name SDL gives the renderer in use; empty without one.
  std::string rendererName() const;
  // On (the default), the frame is drawn for less work with the same pixels: opaque images
  // without blending, plain copies of unturned images, nothing under opaque images drawn after it.
  // Off draws every item the plain way, for the tests and benchmarks that compare the two.
  void setDrawOptimised(bool optimised) { drawOptimised = optimised; }
  // On (the default on every renderer but the software one), opaque world items on one grid
  // (tiles, fog cells) are drawn as triangle lists, one draw per image, and blocks of one small
  // image as single rectangles of its repeated texture, made for images loaded while it is on.
  // For the tests, which draw in software, to compare the two.
  void setBatching(bool batched) { batching = batched; }
  bool isBatching() const { return batching; }
  // Whether turned images are turned by the game rather than the renderer (the software one,
  // which would make temporary surfaces for each), from pixels the textures keep.
  bool turnsImagesItself() const { return turning; }
  // On the software renderer and between frames, the texture's first copy to the screen (see
  // SdlFirstCopy); nothing otherwise (an image decoded while a frame is drawn).
  void makeFirstCopy(SDL_Texture& texture);
  // The size in pixels of the entry's text as last drawn (clipped to its rectangle); 0 x 0 when
  // it has not been drawn.
  SDL_Point drawnTextSize(const TextEntry& entry) const;
  // Makes opaque pixels of exactly the colour key fully transparent. The surface is ARGB8888.
  void applyColorKey(SDL_Surface& surface) const;
  // The back buffer as an ARGB8888 surface at the window's size in pixels, bars included (empty
  // without a renderer).
  SurfacePtr captureFrame() const;
  // Writes the back buffer to a PNG file; false when there is nothing to write or it fails.
  bool saveScreenshot(const std::string& path) const;
  // A texture was made or let go of: what was composed from textures is made again when needed.
  void texturesChanged() { composites.forget(); }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  struct FontDeleter {
    void operator()(_TTF_Font* font) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  using FontPtr = std::unique_ptr<_TTF_Font, FontDeleter>;
  // The texture made from an entry's string: its glyphs, as far as the entry's rectangle shows
  // them, in its colour over their outline; faded by modulation when drawn.
  struct CachedText {
    const TextEntry* entry = nullptr;  // whose text this is; none for a free slot
    std::wstring text;
    bool largeFont = false;
    uint32_t rgb = 0;       // 0xRRGGBB
    SDL_Point shown{};      // pixels of the text inside the entry's rectangle
    TexturePtr texture;
    SDL_Point room{};       // the texture's size in pixels; the composed text fills its top-left
    int width = 0;          // the whole text's size in pixels
    int height = 0;
  };

  // Where an item's texture goes on the screen, in whole pixels.
  struct Placement {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect target{};
    bool empty() const { return !texture || source.w <= 0 || source.h <= 0; }
  };
  // Where the item's pixels may fall on the screen: its target, or for a turned item a square
  // round its centre that holds the target turned any way.
  static SDL_Rect reachOf(const RenderItem& item, const Placement& placement);

  bool createRenderer();
  void destroyRenderer();
  void saveRequestedScreenshot();
  // False when the renderer failed to clear.
  bool clearScreen();
  void renderWorldRenderList(const Viewport& viewport);
  void renderGUIRenderList();
  void renderOverlayLine();
  void fillSolid(const RenderItem& item);
  // Marks the world items that opaque world items drawn after them cover wholly, and fills the
  // occlusion mask with what the world covers.
  void findHiddenWorldItems(const Viewport& viewport);
  // Marks the translucent world items drawn from a composite with the opaque items under them,
  // and those items hidden.
  void findComposedWorldItems(const Viewport& viewport);
  // The composite of the translucent item at `index` with what lies under it; none unless that
  // is opaque tiles of one size filling its image's area, with nothing drawn between.
  SDL_Texture* compositeFor(const SdlTextureManager& textures, int32_t index, int32_t offsetX, int32_t offsetY);
  Placement placementOf(const SdlTextureManager& textures, const RenderItem& item, int32_t offsetX, int32_t offsetY,
                        bool clip) const;
  static bool isOpaque(const SdlTextureManager& textures, const RenderItem& item);
  static SdlQuadBatch::Quad quadOf(const SdlTextureManager& textures, const RenderItem& item,
                                   const Placement& placement, int32_t offsetX, int32_t offsetY);
  void drawItem(const SdlTextureManager& textures, const RenderItem& item, const Placement& placement);
  static bool isUsualDrawing(bool opaque, const SdlStagingTextures::Drawing& drawing);
  static void setDrawing(SDL_Texture* texture, const SdlStagingTextures::Drawing& drawing);
  // Each draws the placement's image one way and gives SDL's result.
  int copyAs(const Placement& placement, const SdlStagingTextures::Drawing& drawing);
  int drawUnturned(const SdlTextureManager& textures, uint32_t id, const Placement& placement,
                   const SdlStagingTextures::Drawing& drawing, const SDL_Surface* pixels);
  int drawStaged(const Placement& placement, const SdlStagingTextures::Drawing& drawing, const SDL_Surface& pixels,
                 bool opaque);
  int drawTurned(const RenderItem& item, const Placement& placement, const SdlStagingTextures::Drawing& drawing,
                 const SDL_Surface* pixels);
  uint32_t colorOf(const TextEntry& entry) const;
  // The slot holding the entry's text; textSlotsUsed when it has none.
  size_t slotOf(const TextEntry& entry) const;
  CachedText& cachedTextFor(const TextEntry& entry);
  void forgetCachedTexts();
  void makeTextTextures();
  int drawText(SDL_Texture& texture, const SDL_Rect& source, const SDL_Rect& target, uint8_t alpha);
  void composeText(CachedText& cached, SdlGlyphAtlas& glyphs);
  SdlGlyphAtlas* glyphsFor(bool largeFont) const;
  void writeDebugOutput(const char* message);

  SDL_Window* window = nullptr;      // the OS service's window, not owned
  SDL_Renderer* renderer = nullptr;  // owned; absent after a failed creation
  std::string screenshotPath;  // empty: no screenshot asked for
  bool screenshotSaved = false;
  bool deviceReset = false;  // the platform lost the device; recover at the next frame
  uint32_t colorKey = 0;            // ARGB; 0 (transparent) matches no opaque pixel: no key yet
  uint32_t fontColor = 0xFF000000;  // ARGB
  int32_t textFontHeight = 20;      // pixels, kept so a device reset keeps the configured size
  std::string fontFile;  // found once (FontFinder)
  bool fontMissingReported = false;
  FontPtr textFont;
  FontPtr largeTextFont;
  std::unique_ptr<SdlGlyphAtlas> textGlyphs;  // of textFont; absent without it
  std::unique_ptr<SdlGlyphAtlas> largeTextGlyphs;
  bool drawOptimised = true;
  bool batching = false;
  bool clearsCovered = false;  // clears even a screen that opaque world items cover wholly
  SdlQuadBatch batch{WORLD_LIST_CAPACITY};
  OcclusionMask occlusion;
  std::vector<uint8_t> hiddenItems;  // per world item of the frame being drawn; 1 hidden
  std::vector<SDL_Rect> itemAreas;   // per world item of the frame: where it is drawn, screen pixels
  std::vector<SDL_Texture*> composedItems;  // per world item of the frame: the composite drawn for it
  SdlCellComposites composites;
  bool turning = false;  // see turnsImagesItself
  bool drawingFrame = false;  // within renderGame
  SdlStagingTextures staging;  // made with the renderer, on the software one only
  SdlTurnedImage turnedImage;
  SdlLinePoints linePoints;
  // The first textSlotsUsed slots hold the texts drawn so far, in the order first drawn; the
  // rest are made ready (with room for a line of text) so that a text first drawn in play
  // allocates nothing. Entries outlive the renderer's use.
  std::vector<CachedText> textSlots;
  size_t textSlotsUsed = 0;
  SDL_Point textRoom{};  // pixels: the most of a text composed, outline apart
  // Kept for their storage: a text being composed, as coverage and as pixels.
  std::vector<uint8_t> textCoverage;
  std::vector<uint32_t> textPixels;
};
