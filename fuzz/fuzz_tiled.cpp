// The Tiled map reader: the input cut into a map and the .tsx tileset it may name ("props.tsx"),
// read into a level's data; every grid value and decoration must name a tile type or none.
#include "FuzzSupport.h"
#include "data/LevelData.h"
#include "data/TiledMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content;
  const std::vector<std::string> pieces = fuzzsupport::cut(data, size, 2);
  content.write("props.tsx", pieces[1]);
  LevelData level;
  const bool read = TiledMapReader::read(content.write("moor.tmx", pieces[0]), level);
  const TiledLayerData& layer = level.layer;
  const size_t types = layer.tiles.types.size();
  FUZZ_EXPECT(types <= TiledMapReader::MAX_TILE_TYPES);
  FUZZ_EXPECT(layer.grid.size() <= static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows));
  for (uint32_t value : layer.grid) FUZZ_EXPECT(value < types || value == 0xFFFFFFFFu);
  for (const Decoration& decoration : level.decorations) FUZZ_EXPECT(decoration.tile < types);
  FUZZ_EXPECT(level.markers.size() <= static_cast<size_t>(TiledMapReader::MAX_MARKERS));
  FUZZ_EXPECT(level.bots.placed <= BotPlacements::MAX_BOTS);
  FUZZ_EXPECT(read || (layer.columns == 0 && level.bots.groups.empty() && level.decorations.empty()));
  return 0;
}
