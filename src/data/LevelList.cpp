#include "data/LevelList.h"

#include "data/PropertyFile.h"

std::vector<LevelListEntry> parseLevelList(const std::wstring& fileName) {
  PropertyFile levelList(fileName);
  PropertyFile names(levelList.text(L"LEVEL_NAMES_FILE"));
  PropertyFile paths(levelList.text(L"LEVEL_PATHS_FILE"));
  std::vector<LevelListEntry> levels;
  for (const wchar_t* key : {L"LEVEL_ONE", L"LEVEL_THREE", L"LEVEL_TWO"}) {
    levels.push_back({names.text(key), paths.text(key), key});
  }
  // Further levels follow in their numbers' order, up to the first number the paths file lacks.
  for (;;) {
    const std::wstring key = L"LEVEL_" + std::to_wstring(levels.size() + 1);
    const std::wstring path = paths.optionalText(key);
    if (path.empty()) return levels;
    levels.push_back({names.text(key), path, key});
  }
}
