#include "data/LevelList.h"

#include "data/GameDataLoader.h"
#include "data/PropertyValues.h"

using PropertyValues::text;

std::vector<LevelListEntry> parseLevelList(const std::wstring& fileName) {
  PropertyMap levelList;
  GameDataLoader::loadProperties(levelList, fileName);
  PropertyMap names;
  GameDataLoader::loadProperties(names, text(levelList, L"LEVEL_NAMES_FILE"));
  PropertyMap paths;
  GameDataLoader::loadProperties(paths, text(levelList, L"LEVEL_PATHS_FILE"));
  std::vector<LevelListEntry> levels;
  for (const wchar_t* key : {L"LEVEL_ONE", L"LEVEL_THREE", L"LEVEL_TWO"}) levels.push_back({text(names, key), text(paths, key)});
  return levels;
}
