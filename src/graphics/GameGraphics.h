#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Colour.h"
#include "graphics/RenderItemSource.h"
#include "graphics/RenderList.h"
#include "graphics/ScreenLine.h"
#include "graphics/TextureManager.h"

class GameText;
class Viewport;
struct TextEntry;

// The renderer: owns the two render lists (world and GUI) and their texture managers, and draws a
// frame from them and the game text, with one line over everything (the game's aiming line). The
// platform drawing lives in the subclass. The game text it draws and writes its failures to is
// not owned and outlives it.
class GameGraphics {
 public:
  static constexpr int32_t GUI_LIST_CAPACITY = 100;
  static constexpr int32_t WORLD_LIST_CAPACITY = 1000;

  explicit GameGraphics(GameText& text) : text(text) {}
  virtual ~GameGraphics() = default;
  GameGraphics(const GameGraphics&) = delete;
  GameGraphics& operator=(const GameGraphics&) = delete;

  virtual std::unique_ptr<TextureManager> createTextureManager() = 0;
  virtual int32_t getScreenHeight() const { return screenHeight; }
  virtual int32_t getScreenWidth() const { return screenWidth; }
  virtual void initTextFont(int32_t height) = 0;
  virtual void reloadGraphics() = 0;
  // The world list is drawn through the viewport, shifted by its screen offset.
  virtual void renderGame(const Viewport& viewport) = 0;
  virtual void renderTextToDraw(TextEntry& entry) = 0;
  // The size in pixels the entry's text is drawn at (clipped to its rectangle); 0 x 0 when it
  // cannot be drawn. Made ready for drawing on the way, so measuring costs the frame nothing.
  struct TextSize {
    int32_t width = 0;
    int32_t height = 0;
  };
  virtual TextSize measureText(const TextEntry& entry) = 0;
  // The size in pixels a string would be drawn at in the normal or the large font, unclipped and
  // without its outline, as the font itself measures it (line breaks start new lines); 0 x 0
  // without a font.
  virtual TextSize measureString(const std::wstring& text, bool largeFont) = 0;
  virtual void setColorKey(Colour key) = 0;
  virtual void setFontColor(Colour colour) = 0;
  virtual void shutdown() = 0;
  // The platform reported that the device or its render targets were lost.
  virtual void onDeviceReset() = 0;
  // Writes the next frame drawn to a PNG file at the path.
  virtual void requestScreenshot(const std::string& path) = 0;
  // Whether a requested screenshot has been written since the last call.
  virtual bool takeScreenshotSaved() = 0;

  void initGraphicsLists(int32_t width, int32_t height);
  // The sources (not owned) fill the lists in the order they were added.
  void addRenderItemSource(RenderItemSource* source) { renderItemSources.push_back(source); }
  void fillRenderLists();
  void clearWorldTextures();
  void renderText();

  RenderList* getGUIRenderList() { return guiRenderList.get(); }
  RenderList* getWorldRenderList() { return worldRenderList.get(); }
  TextureManager* getGUITextureManager() { return guiTextureManager.get(); }
  TextureManager* getWorldTextureManager() { return worldTextureManager.get(); }
  // Set by the game each frame before drawing; kept until set again.
  void setOverlayLine(const ScreenLine& line) { overlayLine = line; }
  const ScreenLine& getOverlayLine() const { return overlayLine; }

 protected:
  GameText& text;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  std::unique_ptr<RenderList> guiRenderList;
  std::unique_ptr<RenderList> worldRenderList;
  std::unique_ptr<TextureManager> guiTextureManager;
  std::unique_ptr<TextureManager> worldTextureManager;
  std::vector<RenderItemSource*> renderItemSources;
  ScreenLine overlayLine;
};
