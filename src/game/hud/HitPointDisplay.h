#pragma once

#include <cstdint>
#include <string>

class PlayContext;

// The player's hit points, shown as the named text "playerHP". The entry point hands its two
// operations to the game as the init and frame callbacks.
class HitPointDisplay {
 public:
  // Before the loop: places the text at (23, 23).
  void init(PlayContext& play);
  // Every frame: while the level runs, "HP: " and the hit points at that alpha; otherwise the
  // text fades out.
  void update(PlayContext& play, int32_t alpha = 255);

  static inline const std::wstring NAME = L"playerHP";

 private:
  static constexpr size_t TEXT_ROOM = 32;  // characters, more than "HP: " and any number
  std::wstring text;  // rebuilt in place each frame in the room kept, so it allocates nothing
};
