#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/Replay.h"

// Reads a replay file whole, trusting nothing in it: a file that is not a replay, of another
// format, too large, truncated, corrupted (a block whose checksum fails) or inconsistent is
// refused with what is wrong, never read past its end, and never makes more than the limits of
// ReplayFormat allow.
class ReplayReader {
 public:
  // The replay in the file, or else what is wrong with it.
  static std::optional<std::string> read(const std::filesystem::path& path, Replay& replay);
  static std::optional<std::string> parse(std::string_view bytes, Replay& replay);
};
