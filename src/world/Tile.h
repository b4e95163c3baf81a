#pragma once

#include <cstdint>

// One cell of a tiled layer.
struct Tile {
  // Texture id of the world texture manager; 0xFFFFFFFF draws nothing.
  uint32_t textureId = 0xFFFFFFFF;
  // The physics binding gives a collidable tile a wall box, once a body comes near it.
  bool collidable = false;
};
