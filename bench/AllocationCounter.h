#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Counts every heap allocation of the benchmark program (malloc, calloc, realloc, which operator
// new and the C libraries all end in; this program replaces them and forwards to glibc) while
// recording is on, with the call stack of each, and tells afterwards whose code asked for it.
// An allocation belongs to the innermost caller outside the C and C++ runtimes (the standard
// library's templates made in this executable count as the runtime): our code (so a std::
// container or string our function uses is ours), SDL, SDL_ttf (FreeType with
// it), SDL_image, SDL_mixer, Box2D, Lua, or the rest (the OpenGL driver, X11). SDL's allocation
// and surface functions called by SDL_ttf, SDL_image or SDL_mixer count for those; our code
// called back by Lua (the script's memory-capped allocator) counts for Lua.
namespace AllocationCounter {

enum Origin { OURS, SDL, SDL_TTF, SDL_IMAGE, SDL_MIXER, BOX2D, LUA, OTHER, ORIGINS };
const char* nameOf(Origin origin);

struct Report {
  uint64_t byOrigin[ORIGINS] = {};
  uint64_t unrecorded = 0;  // allocations beyond the record's room: counted, not attributed
  // Our code's allocation sites (the innermost function of ours, and its two callers), most
  // frequent first.
  std::vector<std::pair<std::string, uint64_t>> ourSites;
  // SDL's: the SDL function that allocated, the one our code called and the function of ours that
  // called it, most frequent first.
  std::vector<std::pair<std::string, uint64_t>> sdlSites;
};

// Forgets what was recorded.
void reset();
// Records on every thread from now until stop(), adding to what was recorded.
void start();
void stop();
// Whose the allocations recorded since reset() were.
Report attribute();

}  // namespace AllocationCounter
