#include "app/PlayEventQueue.h"

#include <algorithm>

#include "app/PlayEventListener.h"

void PlayEventQueue::post(const PlayEvent& event) {
  if (count < CAPACITY) events[count++] = event;
}

void PlayEventQueue::removeListener(PlayEventListener& listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

void PlayEventQueue::dispatch() {
  // Taken out first, so a listener that posts cannot disturb the events being handed out.
  const size_t taken = count;
  std::copy_n(events.begin(), taken, dispatching.begin());
  count = 0;
  for (size_t i = 0; i < taken; ++i) {
    for (PlayEventListener* listener : listeners) listener->onPlayEvent(dispatching[i]);
  }
  for (PlayEventListener* listener : listeners) listener->onFrameDone();
}
