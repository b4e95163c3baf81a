#pragma once

#include <array>
#include <memory>

#include "platform/InputStateSource.h"

class ReplayRecorder;

// The input seam with a recorder on it: passes the real source's readings on to the game
// unchanged and hands each poll to the recorder. Owns the source it reads; the recorder outlives it.
class RecordingInputSource : public InputStateSource {
 public:
  RecordingInputSource(std::unique_ptr<InputStateSource> source, ReplayRecorder& recorder)
      : source(std::move(source)), recorder(recorder) {}

  void readKeys(std::array<bool, KeyCodes::COUNT>& down) override;
  MousePoint readMouse() override;
  // The last read of a poll: the poll goes to the recorder.
  GamepadSticks readSticks() override;

 private:
  std::unique_ptr<InputStateSource> source;
  ReplayRecorder& recorder;
  std::array<bool, KeyCodes::COUNT> keys{};
  MousePoint mouse;
};
