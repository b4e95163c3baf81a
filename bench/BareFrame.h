#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/ScreenLine.h"

class Game;
class RenderList;
class SdlGraphics;
class TextureManager;

// What a plain SDL program does to draw the frame the game is about to draw: the same number of
// items, of the same sizes, at the same places, in the same order, each image loaded once with
// SDL_image, every item drawn with alpha modulation and blending, the text as one white texture
// cut to each entry's drawn size, the aiming line, through plain SDL calls on the same renderer.
class BareFrame {
 public:
  explicit BareFrame(SDL_Renderer* renderer);
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;

  // Takes the items from the game's lists and text before the game draws them.
  void record(Game& game, SdlGraphics& graphics);
  void draw();
  size_t itemCount() const { return items.size(); }

 private:
  struct Item {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect target{};
    Uint8 alpha = 255;
    double degrees = 0.0;
    SDL_Point centre{};
  };

  void recordList(RenderList& list, TextureManager& manager, int32_t offsetX, int32_t offsetY);
  SDL_Texture* textureOf(TextureManager& manager, uint32_t id);

  SDL_Renderer* renderer;                        // the game's, not owned
  std::map<std::wstring, SDL_Texture*> textures;  // owned, by image path
  SDL_Texture* textTexture = nullptr;             // owned
  std::vector<Item> items;
  ScreenLine line;
};
