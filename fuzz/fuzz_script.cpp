// The level script: the input run as a level's script through its four runs, then a new level's.
#include "FuzzSupport.h"
#include "script/TileEventScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content;
  const std::wstring file = content.write("TileEventScript1.lua", std::string(reinterpret_cast<const char*>(data), size));
  const std::string path(file.begin(), file.end());
  TileEventScript script;
  for (int32_t run = 1; run <= 4; ++run) FUZZ_EXPECT(script.runScript(path) == run);
  script.reset();
  FUZZ_EXPECT(script.runScript(path) == 1);
  return 0;
}
