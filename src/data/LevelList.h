#pragma once

#include <string>
#include <vector>

// One level of the level list: the name the level jumps use, the level file and the key both
// files give it ("LEVEL_ONE", "LEVEL_4"), which names the level's records.
struct LevelListEntry {
  std::wstring name;
  std::wstring file;
  std::wstring key;
};

// Reads the level list and the names and paths files it names, in the order the levels are played:
// LEVEL_ONE, LEVEL_THREE, LEVEL_TWO (always these three), then LEVEL_4, LEVEL_5, ... up to the
// first number the paths file lacks. The first three keys name slots, not places: the level under
// LEVEL_THREE has always been the second one played, and level lists written for the game rely on
// it. A key a file lacks is empty.
std::vector<LevelListEntry> parseLevelList(const std::wstring& fileName);
