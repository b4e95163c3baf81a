#pragma once

#include <cstdint>
#include <memory>

#include "graphics/RenderItem.h"

// A fixed-capacity list of render items, allocated once and refilled every frame. Adding to a
// full list drops the item silently.
class RenderList {
 public:
  explicit RenderList(int32_t capacity);

  void addRenderItem(uint32_t textureId, int32_t x, int32_t y, int32_t z, int32_t alpha,
                     int32_t width, int32_t height, float rotationInRadians = 0.0f);
  void addRenderItem(const RenderItem& item) {
    if (size < maxItems) items[size++] = item;
  }
  void resetIterator() { iteratorIndex = 0; }
  bool hasNext() const { return iteratorIndex < size; }
  RenderItem next() { return items[iteratorIndex++]; }
  // Caller error outside 0..getSize() - 1.
  const RenderItem& getItem(int32_t index) const { return items[index]; }
  void clear() {
    size = 0;
    iteratorIndex = 0;
  }
  int32_t getSize() const { return size; }
  int32_t getMaxItems() const { return maxItems; }

 private:
  std::unique_ptr<RenderItem[]> items;
  int32_t size = 0;
  int32_t maxItems;
  int32_t iteratorIndex = 0;
};
