/*
 * Answers every read from the playback's current frame, so a poll's keys, mouse and sticks come
 * from one recorded frame.
 */
#include "game/replay/ReplayInputSource.h"

#include "game/replay/ReplayPlayback.h"

void ReplayInputSource::readKeys(std::array<bool, KeyCodes::COUNT>& down) {
  const Replay::Frame& frame = playback.currentFrame();
  for (size_t key = 0; key < down.size(); ++key) down[key] = frame.keys[key];
}

MousePoint ReplayInputSource::readMouse() { return playback.currentFrame().mouse; }

GamepadSticks ReplayInputSource::readSticks() { return playback.currentFrame().sticks; }
