#pragma once

#include "app/PlayEvent.h"

// Reacts to what happened in play: an effect, a sound, a text.
class PlayEventListener {
 public:
  virtual ~PlayEventListener() = default;
  virtual void onPlayEvent(const PlayEvent& event) = 0;
  // After the frame's events, once a frame, even a frame without any.
  virtual void onFrameDone() {}
};
