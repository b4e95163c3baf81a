#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "app/PlayEvent.h"

class PlayEventListener;

// The frame's play events, in the order they were posted, handed to every listener once the
// frame's logic is done. A fixed array: posting never allocates.
class PlayEventQueue {
 public:
  // More than a frame's worth: a physics step affects at most 64 sprites.
  static constexpr size_t CAPACITY = 256;

  // Dropped when the queue is full.
  void post(const PlayEvent& event);
  // The listener (not owned) must outlive the queue or be removed; listeners hear events in the
  // order they were added.
  void addListener(PlayEventListener& listener) { listeners.push_back(&listener); }
  void removeListener(PlayEventListener& listener);
  // Every event posted since the last dispatch to every listener, then each listener's frame end;
  // the queue is empty afterwards. Events posted while listeners react wait for the next dispatch.
  void dispatch();
  // Forgets the events not yet dispatched (their sprites are about to go with the level).
  void clear() { count = 0; }
  size_t size() const { return count; }

 private:
  std::array<PlayEvent, CAPACITY> events{};
  std::array<PlayEvent, CAPACITY> dispatching{};  // the events being handed out
  size_t count = 0;
  std::vector<PlayEventListener*> listeners;
};
