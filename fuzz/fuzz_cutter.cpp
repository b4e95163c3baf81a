// The tileset cutter: the input's first bytes give a tile's size, the image's margin and spacing,
// its columns and how many tiles it claims; the rest is the sheet image. The tiles are cut one
// after another as the level loader cuts a tileset: each is a texture of exactly the tile's size or
// none, and the tiles that cannot be cut are at most one line for the sheet.
#include <SDL.h>

#include "FuzzSupport.h"
#include "graphics/SdlGraphics.h"
#include "graphics/SdlTextureManager.h"
#include "support/TestEnvironment.h"

namespace {
constexpr uint32_t MAX_TILES = 4096;  // as many tile types as a map may have

struct Cutting {
  fuzzsupport::ScratchContent content;
  TestEnvironment environment{320, 240, content.folder()};
  size_t lines = 0;
  Cutting() {
    Log::setSink([this](std::string_view, std::string_view) { ++lines; });
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Cutting cutting;
  uint8_t steering[7];
  const size_t skipped = fuzzsupport::takeSteering(data, size, steering, sizeof steering);
  const std::wstring sheet =
      cutting.content.write("sheet.png", std::string(reinterpret_cast<const char*>(data) + skipped, size - skipped));
  const int32_t width = steering[0] % 64 + 1;  // pixels
  const int32_t height = steering[1] % 64 + 1;
  const int32_t margin = steering[2] % 16 - 4;  // a few below zero too
  const int32_t spacing = steering[3] % 8;
  const int32_t columns = steering[4] % 16 + 1;
  const uint32_t tiles = (steering[5] | uint32_t{steering[6]} << 8) % (MAX_TILES + 1);

  auto& textures = static_cast<SdlTextureManager&>(*cutting.environment.graphics().getWorldTextureManager());
  cutting.lines = 0;
  for (uint32_t id = 0; id < tiles; ++id) {
    const ImageRegion region{margin + static_cast<int32_t>(id) % columns * (width + spacing),
                             margin + static_cast<int32_t>(id) / columns * (height + spacing), width, height};
    const uint32_t texture = textures.loadTexture(sheet, region);
    if (texture == TextureManager::FAILED_LOAD) continue;
    int cutWidth = 0;
    int cutHeight = 0;
    FUZZ_EXPECT(SDL_QueryTexture(textures.getTexture(texture), nullptr, nullptr, &cutWidth, &cutHeight) == 0);
    FUZZ_EXPECT(cutWidth == width && cutHeight == height);
  }
  textures.reportUncutTiles();
  FUZZ_EXPECT(cutting.lines <= 1);
  // The next input's sheet has the same name: it is decoded anew.
  textures.clearAllTextures();
  return 0;
}
