#pragma once

#include <cstdint>
#include <string>

#include "data/ImageRegion.h"
#include "graphics/WStringTable.h"

class GameGraphics;

// Turns image paths into texture ids: ids are positions in the path table, handed out from 0 in
// order of first load. The platform texture behind each id belongs to the subclass.
class TextureManager {
 public:
  static constexpr uint32_t FAILED_LOAD = 0xFFFFFFFF;

  virtual ~TextureManager() = default;
  virtual void clearAllTextures() = 0;
  // Loads (or loads again) the image; its id, or FAILED_LOAD when the image cannot be read.
  virtual uint32_t loadTexture(const std::wstring& path) = 0;
  // One tile of a tileset image as a texture of its own (a drawn item has no source rectangle);
  // the whole image for a whole region. FAILED_LOAD when the image cannot be read or the region
  // does not lie inside it.
  virtual uint32_t loadTexture(const std::wstring& path, const ImageRegion& region) = 0;
  virtual void reloadAllTextures() = 0;
  // While deferred, a loaded image is only registered: its id is handed out in order and a file
  // that is no readable image still gives FAILED_LOAD at once, but decoding it waits until it is
  // first drawn or until decodeDeferred. A manager that cannot defer decodes at once.
  virtual void setDecodingDeferred(bool) {}
  // Decodes every image still waiting.
  virtual void decodeDeferred() {}
  // Says, one line an image, how many tiles of the images cut since the last call could not be
  // cut, and why the first could not; a tileset's tiles are cut one after another, then this.
  virtual void reportUncutTiles() {}

  void setGraphics(GameGraphics* owner) { graphics = owner; }
  const WStringTable& getPathTable() const { return pathTable; }

 protected:
  GameGraphics* graphics = nullptr;  // the renderer that owns this manager
  WStringTable pathTable;
};
