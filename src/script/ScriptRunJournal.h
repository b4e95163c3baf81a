#pragma once

#include <cstdint>
#include <optional>

// Where a level script's runs meet a replay. The wall-clock budget may stop a run on one machine
// that finishes on another, so a recording writes down how each run ended and a replay hands it
// back: the run then stops at the same look at its budget, or is not stopped by the clock at all.
class ScriptRunJournal {
 public:
  struct Outcome {
    bool stopped = false;  // the wall-clock budget ended the run
    uint32_t checks = 0;   // looks at the clock the run made, the stopping one included
  };
  virtual ~ScriptRunJournal() = default;
  // Before a run: the outcome to reproduce, or none to run under the wall clock.
  virtual std::optional<Outcome> replayedRun() = 0;
  // After a run: how it ended.
  virtual void ranScript(const Outcome& outcome) = 0;
};
