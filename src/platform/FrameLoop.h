#pragma once

#include <functional>

// Drives the game's frames: on the desktop a plain loop, in the browser the page's own main loop
// (a web page must return to the browser between frames). Both call the same frame.
namespace FrameLoop {
// Runs frame() while active() holds. The callables are the caller's and must outlive the loop; in
// the browser this returns only when the game has ended.
void run(const std::function<bool()>& active, const std::function<void()>& frame);
}  // namespace FrameLoop
