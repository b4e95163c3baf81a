#pragma once

#include <string>
#include <vector>

#include "game/save/Progress.h"

// The player's progress and the file it lasts between runs in: the game's property format, one
// "KEY:value" a line, "FURTHEST_LEVEL:<level key>" and, per level and difficulty,
// "<level key>_<DIFFICULTY>_STEPS", "_KILLS", "_ACCURACY" (hits/shots) and "_DAMAGE". A missing
// file means no progress. A file with bad lines keeps every good line, drops each bad one and
// says so in one line naming the file, the first bad line and its key; it is left as it is until
// the progress changes, when the whole file is written anew from the progress in play.
class ProgressFile {
 public:
  // $XDG_DATA_HOME/vexmoor/progress.txt, by default ~/.local/share/vexmoor/progress.txt; empty
  // when neither folder is known.
  static std::string defaultPath();

  // Reads the file; an empty path reads nothing and saves nothing.
  void load(std::string filePath);
  Progress& values() { return progress; }
  const Progress& values() const { return progress; }
  // Writes the whole progress, whole or not at all (the old file kept, with one line, on a failure).
  bool save() const;
  const std::string& getPath() const { return path; }
  // Off for a designer's run (a level named on the command line): the progress is read, for
  // Continue and the records, but nothing of the run's play goes into it or its file.
  void setKeeping(bool on) { keeping = on; }
  bool isKeeping() const { return keeping; }

  static Progress parse(const std::string& fileName, const std::vector<std::wstring>& lines);
  static std::string format(const Progress& progress);
  // "LEVEL_ONE", "LEVEL_TWO", "LEVEL_THREE" or "LEVEL_<n>" for n from 4: the keys a level list gives.
  static bool isLevelKey(const std::string& text);

 private:
  std::string path;
  Progress progress;
  bool keeping = true;
};
