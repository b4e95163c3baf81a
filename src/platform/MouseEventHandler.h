#pragma once

#include "platform/MousePoint.h"

// Whoever the mouse is reported to once per frame, after the key handler: the GUI.
class MouseEventHandler {
 public:
  virtual ~MouseEventHandler() = default;
  // The clamped mouse position in game pixels; clicked in the frame the left button went down.
  virtual void handleMouseEvents(MousePoint mouse, bool clicked) = 0;
};
