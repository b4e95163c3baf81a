#include "AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void __libc_free(void* memory);
}

namespace {

constexpr int DEPTH = 24;              // return addresses kept per allocation
constexpr size_t RECORDS = 1u << 17;  // allocations whose stacks fit; the rest are only counted

struct Record {
  std::array<void*, DEPTH> frames;
  int depth;
};

// Static storage: recording must not allocate.
Record records[RECORDS];
std::atomic<size_t> recorded{0};
std::atomic<bool> recording{false};
thread_local bool inside = false;  // the unwinder itself may allocate: not recorded

void record(void* caller) {
  if (!recording.load(std::memory_order_relaxed) || inside) return;
  inside = true;
  const size_t index = recorded.fetch_add(1, std::memory_order_relaxed);
  if (index < RECORDS) {
    void* stack[DEPTH + 8];
    const int depth = backtrace(stack, DEPTH + 8);
    // The frames from the allocating function's caller outwards.
    int first = 0;
    while (first < depth && stack[first] != caller) ++first;
    if (first == depth) first = 0;
    Record& entry = records[index];
    entry.depth = std::min(DEPTH, depth - first);
    std::copy_n(stack + first, entry.depth, entry.frames.begin());
  }
  inside = false;
}

struct Frame {
  enum Kind { RUNTIME, MINE, SDL_CORE, LIBRARY } kind;
  AllocationCounter::Origin origin;
};

Frame frameKindOf(const char* file) {
  using namespace AllocationCounter;
  static const std::string program = [] {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&attribute), &self);
    return std::string(self.dli_fname ? self.dli_fname : "");
  }();
  const std::string name = file ? file : "";
  if (name == program) return {Frame::MINE, OURS};
  const auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
  if (has("libc.so") || has("libstdc++") || has("libgcc_s") || has("libm.so") || has("ld-linux")) {
    return {Frame::RUNTIME, OTHER};
  }
  if (has("libSDL2_ttf") || has("libfreetype") || has("libharfbuzz")) return {Frame::LIBRARY, SDL_TTF};
  if (has("libSDL2_image") || has("libpng")) return {Frame::LIBRARY, SDL_IMAGE};
  if (has("libSDL2_mixer")) return {Frame::LIBRARY, SDL_MIXER};
  if (has("libSDL2-2.0")) return {Frame::SDL_CORE, SDL};
  if (has("libbox2d")) return {Frame::LIBRARY, BOX2D};
  if (has("liblua")) return {Frame::LIBRARY, LUA};
  return {Frame::LIBRARY, OTHER};
}

// The function's name; for one the symbol table does not name (a function local to its file),
// its file and offset, for addr2line.
// Whether the mangled name is the standard library's (namespace std or __gnu_cxx): its templates
// are made in this program, and the OpenGL driver's own C++ calls them too.
bool isStandardLibrary(const char* mangled) {
  if (!mangled) return false;
  for (const char* prefix : {"_ZNSt", "_ZNKSt", "_ZSt", "_ZNSa", "_ZNKSa", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx"}) {
    if (std::strncmp(mangled, prefix, std::strlen(prefix)) == 0) return true;
  }
  return false;
}

std::string functionName(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info)) return "?";
  if (!info.dli_sname) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%zx", static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    return std::string(info.dli_fname ? info.dli_fname : "?") + offset;
  }
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                       &std::free);
  return status == 0 && readable ? readable.get() : info.dli_sname;
}

// The function that allocated and the two that called it: enough to find the line.
std::string siteOf(const Record& entry, int frame) {
  std::string site = functionName(entry.frames[frame]);
  for (int outer = frame + 1; outer < std::min(entry.depth, frame + 3); ++outer) {
    site += " < " + functionName(entry.frames[outer]);
  }
  return site;
}

}  // namespace

const char* AllocationCounter::nameOf(Origin origin) {
  static const char* const NAMES[ORIGINS] = {"ours", "sdl", "sdl_ttf", "sdl_image", "sdl_mixer", "box2d", "lua", "other"};
  return NAMES[origin];
}

void AllocationCounter::reset() {
  // The unwinder loads itself at its first use, which allocates: done before recording.
  void* warmUp[2];
  backtrace(warmUp, 2);
  recorded.store(0);
}

void AllocationCounter::start() { recording.store(true); }

void AllocationCounter::stop() { recording.store(false); }

AllocationCounter::Report AllocationCounter::attribute() {
  Report report;
  std::map<void*, Frame> kinds;  // by return address
  const auto kindAt = [&kinds](void* address) {
    auto found = kinds.find(address);
    if (found != kinds.end()) return found->second;
    Dl_info info{};
    const bool known = dladdr(address, &info) != 0;
    Frame kind = frameKindOf(known ? info.dli_fname : nullptr);
    if (kind.kind == Frame::MINE && isStandardLibrary(known ? info.dli_sname : nullptr)) kind = {Frame::RUNTIME, OTHER};
    return kinds.emplace(address, kind).first->second;
  };
  std::map<std::string, uint64_t> sites;
  std::map<std::string, uint64_t> sdlSites;
  // SDL's function that allocated, its entry point that our code called (the outermost of SDL's
  // frames) and our caller.
  const auto sdlSiteOf = [&kindAt](const Record& entry, int frame) {
    int entered = frame;
    while (entered + 1 < entry.depth && kindAt(entry.frames[entered + 1]).kind != Frame::MINE) ++entered;
    while (entered > frame && kindAt(entry.frames[entered]).kind != Frame::SDL_CORE) --entered;
    std::string site = functionName(entry.frames[frame]);
    if (entered > frame) site += " in " + functionName(entry.frames[entered]);
    if (entered + 1 < entry.depth) site += " < " + functionName(entry.frames[entered + 1]);
    return site;
  };
  const size_t count = std::min(recorded.load(), RECORDS);
  report.unrecorded = recorded.load() - count;
  for (size_t i = 0; i < count; ++i) {
    const Record& entry = records[i];
    int frame = 0;
    while (frame < entry.depth && kindAt(entry.frames[frame]).kind == Frame::RUNTIME) ++frame;
    if (frame == entry.depth) {
      ++report.byOrigin[OTHER];
      continue;
    }
    const Frame innermost = kindAt(entry.frames[frame]);
    // Who called the innermost one: SDL's functions serve its companion libraries, and our code
    // may be called back by Lua.
    Origin origin = innermost.origin;
    for (int outer = frame + 1; outer < entry.depth; ++outer) {
      const Frame caller = kindAt(entry.frames[outer]);
      if (caller.kind == Frame::RUNTIME || caller.kind == innermost.kind) continue;
      if (innermost.kind == Frame::SDL_CORE && caller.kind == Frame::LIBRARY && caller.origin != OTHER) {
        origin = caller.origin;
      }
      if (innermost.kind == Frame::MINE && caller.origin == LUA) origin = LUA;
      break;
    }
    ++report.byOrigin[origin];
    if (origin == OURS) ++sites[siteOf(entry, frame)];
    if (origin == SDL) ++sdlSites[sdlSiteOf(entry, frame)];
  }
  const auto mostFirst = [](const std::map<std::string, uint64_t>& from, std::vector<std::pair<std::string, uint64_t>>& to) {
    to.assign(from.begin(), from.end());
    std::sort(to.begin(), to.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  };
  mostFirst(sites, report.ourSites);
  mostFirst(sdlSites, report.sdlSites);
  return report;
}

// The program's allocator: glibc's, with each call recorded.
extern "C" {
void* malloc(size_t size) noexcept {
  record(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  record(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) noexcept {
  record(__builtin_return_address(0));
  return __libc_realloc(memory, size);
}
void free(void* memory) noexcept { __libc_free(memory); }
}
