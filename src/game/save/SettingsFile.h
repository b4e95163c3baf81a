#pragma once

#include <string>
#include <vector>

#include "game/save/Settings.h"

// The player's settings and the file they last between runs in: the game's property format, one
// "KEY:value" a line, keys by their platform names. A missing file means the defaults. A file
// with bad lines (an unknown key, a bad value, a key bound twice, junk) keeps every good line,
// takes the default for each bad one and says so in one line naming the file, the first bad
// line and its key; it is left as it is until a setting changes, when the whole file is written
// anew from the settings in play (the bad lines replaced by their defaults).
class SettingsFile {
 public:
  // $XDG_CONFIG_HOME/vexmoor/settings.txt, by default ~/.config/vexmoor/settings.txt; empty when
  // neither folder is known.
  static std::string defaultPath();

  // Reads the file at the path over the defaults; an empty path reads nothing and saves nothing.
  void load(std::string filePath, const Settings& defaults);
  Settings& values() { return settings; }
  const Settings& values() const { return settings; }
  // Writes every setting, whole or not at all (the old file kept, with one line, on a failure).
  bool save() const;
  const std::string& getPath() const { return path; }

  // The settings the file's lines give over the defaults; the bad lines are reported as one line
  // under the file's name.
  static Settings parse(const std::string& fileName, const std::vector<std::wstring>& lines, const Settings& defaults);
  static std::string format(const Settings& settings);

 private:
  std::string path;
  Settings settings;
};
