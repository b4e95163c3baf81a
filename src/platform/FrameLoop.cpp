/*
 * active() is checked before each frame; false at first runs none.
 */
#include "platform/FrameLoop.h"

namespace FrameLoop {
void run(const std::function<bool()>& active, const std::function<void()>& frame) {
  while (active()) frame();
}
}  // namespace FrameLoop
