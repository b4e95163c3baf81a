/*
 * Keeps one draw list of image pointers, some pointing into the owned deque and some to images
 * shown from elsewhere, and searches and draws them in list order.
 */
#include "world/SparseLayer.h"

#include <cassert>

#include "graphics/RenderList.h"
#include "graphics/Viewport.h"

void SparseLayer::addOverlayImage(const OverlayImage& image) {
  // A deque's emplace_back leaves earlier elements in place, so the pointers already listed stay
  // valid.
  overlayImages.push_back(&ownedImages.emplace_back(image));
}

OverlayImage& SparseLayer::getOverlayImage(size_t index) const {
  assert(index < overlayImages.size());
  return *overlayImages[index];
}

OverlayImage* SparseLayer::findOverlayImageAt(int32_t x, int32_t y) const {
  for (OverlayImage* image : overlayImages) {
    if (image->x == x && image->y == y) return image;
  }
  return nullptr;
}

void SparseLayer::addRenderItemsToRenderList(RenderList& list, const Viewport& viewport) {
  for (const OverlayImage* image : overlayImages) {
    if (!viewport.areWorldCoordinatesInViewport(static_cast<float>(image->x), static_cast<float>(image->y),
                                                image->width, image->height)) {
      continue;
    }
    // Screen position is world position less the viewport's corner.
    list.addRenderItem(image->imageId, image->x - viewport.getViewportX(), image->y - viewport.getViewportY(),
                       image->z, image->alpha, image->width, image->height);
  }
}
