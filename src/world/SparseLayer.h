#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "graphics/OverlayImage.h"
#include "world/WorldLayer.h"

// Freely placed images in world pixels, kept and drawn in insertion order. Also the fog of war.
class SparseLayer : public WorldLayer {
 public:
  // The layer keeps a copy of the image.
  void addOverlayImage(const OverlayImage& image);
  // The layer only shows an image that lives elsewhere (the tile-event marker); it must outlive
  // the layer.
  void showOverlayImage(OverlayImage& image) { overlayImages.push_back(&image); }
  // Caller error outside the list (asserted in debug builds).
  OverlayImage& getOverlayImage(size_t index) const;
  size_t getNumberOfOverlayImages() const { return overlayImages.size(); }
  // The first image, in list order, placed exactly at (x, y); null when there is none.
  OverlayImage* findOverlayImageAt(int32_t x, int32_t y) const;
  void addRenderItemsToRenderList(RenderList& list, const Viewport& viewport) override;

 private:
  std::vector<OverlayImage*> overlayImages;  // drawing order; not owning
  // A deque keeps its images where they are as it grows, and holds many in each block: the fog
  // of a large map is tens of thousands of images.
  std::deque<OverlayImage> ownedImages;
};
