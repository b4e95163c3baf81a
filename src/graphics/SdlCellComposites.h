#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/SdlStagingTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Translucent images composed once over the opaque tiles under them and the see-through tiles laid
// on those (the fog's dimmed cells over the ground and its reeds), each kept in a texture of its
// own, so that the cell is drawn as one opaque copy instead of its tiles and a blended image over them (on the software renderer, the Causeway's
// drawing went from about 1.5 to 1.2 ms of CPU a frame; on llvmpipe, from 0.96 of the careful
// program's drawing to 0.87). A fixed number are kept; the one least recently drawn makes room
// for a new one, never one drawn in the frame being drawn (past that, cells are drawn as before).
// A composite is drawn by the renderer itself into a render target, so that its pixels are the
// ones the tiles and the cell would give, and then copied into a plain texture: llvmpipe draws
// from render-target textures so slowly that composites kept in them cost more than they saved.
// Every texture is made with the renderer, so that play makes none.
class SdlCellComposites {
 public:
  // Pixels a side: a larger image (a fog cell is 128) is drawn as before, so that a level's
  // outsized image cannot fill the slots with textures of its size.
  static constexpr int MAX_SIDE = 128;
  static constexpr size_t MAX_TILES = 16;  // a 128-pixel cell over 32-pixel tiles
  // Tiles with see-through pixels laid over the opaque ones (water's edges, reeds), at most two
  // a place on average.
  static constexpr size_t MAX_OVERLAYS = 2 * MAX_TILES;

  SdlCellComposites();

  // An image a composite is made of: its texture (not owned), which tells images apart, and,
  // where its texture keeps them, its pixels (see SdlTextureManager::pixelsOf).
  struct Image {
    SDL_Texture* texture = nullptr;
    const SDL_Surface* pixels = nullptr;
    bool operator==(const Image& other) const { return texture == other.texture; }
  };
  // A tile with see-through pixels, blended over the opaque tile at its place.
  struct Overlay {
    Image image;
    uint8_t place = 0;  // as an index of `under`
    bool operator==(const Overlay& other) const { return image == other.image && place == other.place; }
  };
  // What a composite is made of.
  struct Recipe {
    std::array<Image, MAX_TILES> under{};          // opaque tiles, row by row from the top-left
    std::array<Overlay, MAX_OVERLAYS> overlays{};  // in the order drawn, after every opaque tile
    SDL_Point tile{};                              // their size in pixels
    Image over;                                    // drawn over the tiles at the cell's size; opaque
    uint8_t alpha = 255;                           // of `over`
    SDL_Point size{};                              // the cell's size in pixels
    bool operator==(const Recipe& other) const {
      return under == other.under && overlays == other.overlays && tile.x == other.tile.x && tile.y == other.tile.y &&
             over == other.over && alpha == other.alpha && size.x == other.size.x && size.y == other.size.y;
    }
  };

  // Makes the canvas and every slot's texture, at the largest side, with the renderer; on the
  // software renderer images with pixels are drawn onto the canvas through staging textures of
  // its own, so that their own textures stay set to copy to the screen.
  void start(SDL_Renderer* renderer, bool software);
  // Lets go of every texture: the renderer is going away.
  void release();

  // A new frame: composites handed out from now on are kept through it.
  void startFrame() { ++frame; }
  // The composite, drawn at the top-left of a texture of the largest side, made when first asked
  // for in a while (drawing into the canvas, then back to where the renderer drew); nothing when
  // it cannot be made, the image is larger than MAX_SIDE or the textures were not made.
  SDL_Texture* composite(const Recipe& recipe);
  // Drops every composite: the textures they were made of change or go away.
  void forget();

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  struct Slot {
    Recipe recipe;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;  // of the largest side
    bool made = false;                                     // the recipe is drawn in the texture
    uint64_t lastDrawn = 0;                                // frame
  };
  static constexpr size_t SLOTS = 96;  // 6 MB of 128-pixel cells, more than a screen holds

  // The slot for a new composite: a free one, or the least recently drawn; none when every slot
  // is drawn in this frame.
  Slot* freeSlot();
  // Draws the recipe on the canvas and copies the pixels into the slot's texture; false on failure.
  bool make(Slot& slot);
  // Draws the recipe on the canvas, the renderer's target meanwhile, and reads the pixels back.
  bool draw(const Recipe& recipe);
  // Draws one image onto the canvas as `drawing` says, at `at`.
  bool drawImage(const Image& image, const SdlStagingTextures::Drawing& drawing, const SDL_Rect& at);

  SDL_Renderer* renderer = nullptr;
  std::array<Slot, SLOTS> slots;
  std::unique_ptr<SDL_Texture, TextureDeleter> canvas;  // render target of the largest side
  SdlStagingTextures canvasStaging;                     // on the software renderer
  std::vector<uint32_t> pixels;                         // ARGB, the canvas read back; room for MAX_SIDE squared
  size_t used = 0;
  uint64_t frame = 1;
};
