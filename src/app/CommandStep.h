#pragma once

// The frame's command step, between the input and the logic: what the input and the screens
// queued (a level to start, to reload, to leave) runs here, once the poll is over.
class CommandStep {
 public:
  virtual ~CommandStep() = default;
  virtual void runCommands() = 0;
};
