#include "data/DurableFolder.h"

#include <emscripten.h>

namespace DurableFolder {
void sync(const std::filesystem::path&) {
  // The page's storage mount (set up before the game starts) copies the whole of it to IndexedDB.
  EM_ASM({ if (Module.persistStorage) Module.persistStorage(); });
}
}  // namespace DurableFolder
