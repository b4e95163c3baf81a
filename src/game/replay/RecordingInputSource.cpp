/*
 * Passes each reading through unchanged, keeping the keys and mouse; reading the sticks ends a
 * poll and sends all three to the recorder together.
 */
#include "game/replay/RecordingInputSource.h"

#include "game/replay/ReplayRecorder.h"

void RecordingInputSource::readKeys(std::array<bool, KeyCodes::COUNT>& down) {
  source->readKeys(down);
  keys = down;
}

MousePoint RecordingInputSource::readMouse() {
  mouse = source->readMouse();
  return mouse;
}

GamepadSticks RecordingInputSource::readSticks() {
  const GamepadSticks sticks = source->readSticks();
  recorder.poll(keys, mouse, sticks);
  return sticks;
}
