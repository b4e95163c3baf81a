#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The replay file's layout, shared by its writer and its reader (docs/replays.md): the magic, the
// format number, then blocks of records, each block with its length and a checksum.
namespace ReplayFormat {
inline constexpr std::string_view MAGIC{"VXREPLAY"};
inline constexpr size_t PREAMBLE_BYTES = 12;  // the magic and the format number
inline constexpr size_t MAX_FILE_BYTES = 64u << 20;
inline constexpr size_t MAX_BLOCK_BYTES = 1u << 20;
inline constexpr size_t MAX_FRAMES = 60u * 60u * 60u * 2u;  // two hours at 60 frames a second
inline constexpr size_t MAX_TEXT_BYTES = 4096;
inline constexpr size_t MAX_LIST = 100'000;  // seeds, script runs or wander countdowns

enum Tag : uint8_t { HEADER = 1, START, SEED, SCRIPT_RUN, FRAME, REPEAT, CHECK, END };

// What changed in a frame record since the frame before it.
enum FrameChange : uint8_t { LOOP_TIME = 1, KEYS = 2, MOUSE = 4, STICKS = 8, PLATFORM_PAUSE = 16 };

// FNV-1a, 32 bits: the blocks' checksum and the state hashes' mixing.
inline uint32_t fnv32(const void* data, size_t size, uint32_t hash = 2166136261u) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}
}  // namespace ReplayFormat
