#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/OcclusionMask.h"
#include "graphics/ScreenLine.h"

class Game;
class RenderList;
class SdlGraphics;
class TextureManager;

// What a plain SDL program does to draw the frame the game is about to draw: the same number of
// items, of the same sizes, at the same places, in the same order, each image loaded once with
// SDL_image, the text as one white texture cut to each entry's drawn size (one copy, no outline),
// the aiming line, through plain SDL calls on the same renderer.
// NAIVE draws every item with alpha modulation and blending. CAREFUL draws as a careful engineer
// would: an image without any translucent pixel becomes a texture without blending and is copied
// plainly where it is drawn at full opacity; blending is used only where the image has alpha or
// the item fades; and a world item that opaque world items drawn after it cover wholly (the
// ground under opaque fog) is not drawn at all.
class BareFrame {
 public:
  enum class Style { NAIVE, CAREFUL };

  BareFrame(SDL_Renderer* renderer, Style style);
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;

  // Takes the items from the game's lists and text before the game draws them.
  void record(Game& game, SdlGraphics& graphics);
  void draw();
  size_t itemCount() const { return items.size(); }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;  // owned
    bool opaque = false;             // every pixel fully opaque
    int width = 0;
    int height = 0;
  };
  struct Item {
    const Image* image = nullptr;
    SDL_Rect source{};
    SDL_Rect target{};
    Uint8 alpha = 255;
    double degrees = 0.0;
    SDL_Point centre{};
  };

  void recordList(RenderList& list, TextureManager& manager, int32_t offsetX, int32_t offsetY);
  void dropHiddenItems(size_t first);
  const Image* imageOf(TextureManager& manager, uint32_t id);
  void drawItem(const Item& item);

  SDL_Renderer* renderer;                // the game's, not owned
  Style style;
  std::map<std::wstring, Image> images;  // by image path
  Image text;                            // white, cut to each text's size
  std::vector<Item> items;
  std::vector<Item> kept;  // the careful program's world items left after hiding
  OcclusionMask occlusion;
  ScreenLine line;
};
