#include "game/content/VexmoorSession.h"

VexmoorSession::VexmoorSession(std::optional<uint32_t> seed) {
  if (seed) bots.getRandom().fixSeed(*seed);
  bots.getRandom().setReseed([this](uint32_t clockSeconds) { return recorder.reseed(clockSeconds); });
}
