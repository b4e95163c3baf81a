#pragma once

// What the window reports that the running game must hear. The platform declares it and the
// application implements it, so the platform names nothing above itself.
class PlatformEvents {
 public:
  virtual ~PlatformEvents() = default;
  // The window was closed, or the system asked the program to end.
  virtual void shutdown() = 0;
  // The window lost focus or a gamepad went away: a running level pauses.
  virtual void pauseRunningLevel() = 0;
  // The renderer's device or its render targets were lost.
  virtual void reportDeviceReset() = 0;
};
