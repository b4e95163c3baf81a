/*
 * Linear lookups in the level list by name or by key. Each returns the first match's index, or
 * size() when find_if reaches end().
 */
#include "app/LevelList.h"

#include <algorithm>

uint32_t LevelList::find(const std::wstring& name) const {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const LevelListEntry& e) { return e.name == name; });
  return static_cast<uint32_t>(found - entries.begin());
}

uint32_t LevelList::findKey(const std::wstring& key) const {
  // An empty key matches no entry, not even levels without a key, so those searches also return
  // size().
  if (key.empty()) return size();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const LevelListEntry& e) { return e.key == key; });
  return static_cast<uint32_t>(found - entries.begin());
}
