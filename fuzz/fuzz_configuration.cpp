// The game configuration: parsed, checked for a usable screen, and the viewport set from it.
#include "FuzzSupport.h"
#include "data/GameConfiguration.h"
#include "data/ValueRanges.h"
#include "game/content/VexmoorDataLoader.h"
#include "graphics/Viewport.h"

namespace {
// A channel counts as valid only from 0 to 255, inclusive.
bool isChannel(int32_t value) { return value >= 0 && value <= 255; }
bool isColour(const Colour& colour) {
  return isChannel(colour.red) && isChannel(colour.green) && isChannel(colour.blue);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the scratch folder is made once per process and every input overwrites the same
  // init.txt.
  static fuzzsupport::ScratchContent content;
  const std::wstring file = content.write("init.txt", std::string(reinterpret_cast<const char*>(data), size));
  // The answer is dropped: only a crash inside the check counts here.
  isUsableGameConfiguration(file);
  const GameConfiguration configuration = parseGameConfiguration(file);
  // Whatever the input holds, the parsed sizes must stay within these ranges.
  FUZZ_EXPECT(configuration.screenWidth >= 0 && configuration.screenWidth <= ValueRanges::MAX_SCREEN_SIZE);
  FUZZ_EXPECT(configuration.screenHeight >= 0 && configuration.screenHeight <= ValueRanges::MAX_SCREEN_SIZE);
  FUZZ_EXPECT(configuration.textFontSize >= 1 && configuration.textFontSize <= GameConfiguration::MAX_FONT_SIZE);
  FUZZ_EXPECT(isColour(configuration.fontColour) && isColour(configuration.colourKey));
  Viewport viewport;
  VexmoorDataLoader::loadViewport(viewport, configuration);
  // The viewport's sizes come from the configuration, so a negative one would mean a bound was
  // lost on the way.
  FUZZ_EXPECT(viewport.getViewportWidth() >= 0 && viewport.getViewportHeight() >= 0);
  // The largest world a level can make: 1024 tiles of 1024 pixels.
  viewport.moveViewport(INT32_MAX / 2, INT32_MAX / 2, 1 << 20, 1 << 20);
  // The opposite extreme, so far offsets of both signs go through the viewport.
  viewport.moveViewport(INT32_MIN / 2, INT32_MIN / 2, 1 << 20, 1 << 20);
  return 0;
}
