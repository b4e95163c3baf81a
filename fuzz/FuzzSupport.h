#pragma once

#include <algorithm>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/Log.h"

// What every fuzz target shares: a scratch content folder of its own, the input cut into files,
// and the game's diagnostics silenced (bad input is expected; a diagnostic is no finding).
namespace fuzzsupport {

// The input's pieces, cut at each zero byte; pieces past `count` join the last, missing ones are empty.
inline std::vector<std::string> cut(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> pieces(count);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (size_t i = 0; i + 1 < count && start <= input.size(); ++i) {
    const size_t end = input.find('\0', start);
    if (end == std::string_view::npos) {
      pieces[i] = input.substr(start);
      start = input.size() + 1;
      break;
    }
    pieces[i] = input.substr(start, end - start);
    start = end + 1;
  }
  if (start <= input.size()) pieces[count - 1] = input.substr(start);
  return pieces;
}

// The first `count` bytes of the input steer a target (keys, mouse); missing ones are 0. Returns
// how many bytes they took.
inline size_t takeSteering(const uint8_t* data, size_t size, uint8_t* steering, size_t count) {
  const size_t taken = std::min(size, count);
  std::fill(steering, steering + count, uint8_t{0});
  std::copy(data, data + taken, steering);
  return taken;
}

// A folder of this process whose "textures", "music" and "data" lead to the shipped content: the
// files a target writes sit beside the game's own images. A target that loads content by the
// game's relative paths makes it the test environment's content folder, its working directory (so
// the fuzzer must be given absolute paths, as tools/fuzz.sh does).
class ScratchContent {
 public:
  ScratchContent() : root(std::filesystem::temp_directory_path() / ("vexmoor_fuzz_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root);
    for (const char* shared : {"textures", "music", "data"}) {
      std::error_code error;
      std::filesystem::create_directory_symlink(std::filesystem::path(VEXMOOR_ASSETS_DIR) / shared, root / shared, error);
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    Log::setSink([](std::string_view, std::string_view) {});
  }
  ~ScratchContent() {
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  // Writes the file in the folder and returns its full path.
  std::wstring write(const std::string& name, const std::string& content) const {
    std::ofstream(root / name, std::ios::binary | std::ios::trunc) << content;
    return (root / name).wstring();
  }
  const std::filesystem::path& folder() const { return root; }

 private:
  std::filesystem::path root;
};

}  // namespace fuzzsupport

// Stops the target, so the fuzzer saves the input: a property the code promises does not hold.
#define FUZZ_EXPECT(condition) \
  do {                         \
    if (!(condition)) std::abort(); \
  } while (false)
