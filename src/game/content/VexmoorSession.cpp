#include "game/content/VexmoorSession.h"

VexmoorSession::VexmoorSession(std::optional<uint32_t> seed) {
  if (seed) bots.getRandom().fixSeed(*seed);
}
