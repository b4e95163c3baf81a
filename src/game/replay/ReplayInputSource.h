#pragma once

#include "platform/InputStateSource.h"

class ReplayPlayback;

// The input seam fed from a replay: each poll reads the recorded frame the playback has begun;
// whatever the player does is not read. The playback outlives it.
class ReplayInputSource : public InputStateSource {
 public:
  explicit ReplayInputSource(ReplayPlayback& playback) : playback(playback) {}

  void readKeys(std::array<bool, KeyCodes::COUNT>& down) override;
  MousePoint readMouse() override;
  GamepadSticks readSticks() override;

 private:
  ReplayPlayback& playback;
};
