#include "platform/FrameLoop.h"

#include <emscripten.h>

namespace {
// What the browser's main loop calls back with: copies of the caller's callables, owned here from
// the loop's start to its end.
struct Loop {
  std::function<bool()> active;
  std::function<void()> frame;
  bool shown = false;  // the first frame has been drawn (the page measures its load time by it)
};

void step(void* argument) {
  auto* loop = static_cast<Loop*>(argument);
  if (loop->active()) loop->frame();
  if (!loop->shown) {
    loop->shown = true;
    EM_ASM({ if (Module.firstFrame) Module.firstFrame(); });
  }
  if (loop->active()) return;
  // A page cannot end its process: the loop stops and the page shows that the game has ended.
  emscripten_cancel_main_loop();
  delete loop;
  EM_ASM({ if (Module.gameEnded) Module.gameEnded(); });
}
}  // namespace

namespace FrameLoop {
void run(const std::function<bool()>& active, const std::function<void()>& frame) {
  // Paced by the browser's animation frames; the call does not return (the page keeps the stack of
  // main, so what it owns lives on while the game runs).
  emscripten_set_main_loop_arg(step, new Loop{active, frame}, 0, 1);
}
}  // namespace FrameLoop
