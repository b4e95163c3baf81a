#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LevelList.h"

// The levels in the order they are played, as the level list (or a level played from its file)
// gives them. A level played from its file has no key, and so no records.
class LevelList {
 public:
  void add(LevelListEntry entry) { entries.push_back(std::move(entry)); }
  uint32_t size() const { return static_cast<uint32_t>(entries.size()); }
  const LevelListEntry& at(uint32_t index) const { return entries.at(index); }
  // The index of the first level of that name; size() when there is none.
  uint32_t find(const std::wstring& name) const;
  // The index of the level of that key; size() when there is none (a level without a key is
  // found by none).
  uint32_t findKey(const std::wstring& key) const;

 private:
  std::vector<LevelListEntry> entries;
};
