#include "world/ContactCollection.h"

#include <algorithm>

void ContactCollection::makeDistinct() {
  // The first of each sprite stays where it came. Sorting by address would order the rules'
  // work by where the heap happened to put the sprites, which differs from run to run, and a
  // replay must see the same order every time.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    AnimatedSprite* sprite = sprites[i];
    if (std::find(sprites.begin(), sprites.begin() + static_cast<std::ptrdiff_t>(kept), sprite) ==
        sprites.begin() + static_cast<std::ptrdiff_t>(kept)) {
      sprites[kept++] = sprite;
    }
  }
  count = kept;
}
