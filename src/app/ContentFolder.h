#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the game reads its content, tried in this order: the working directory when it holds the
// game configuration (a level designer's own copy), share/vexmoor beside the executable's folder
// (an installed game, under any prefix and wherever the tree is moved), the source tree's assets
// folder (a developer's build).
namespace ContentFolder {
// The folders to try, in order. An unknown (empty) executable folder or source folder is left out.
std::vector<std::filesystem::path> candidates(const std::filesystem::path& executableFolder,
                                              const std::filesystem::path& sourceAssets);
// An installed game's content: share/vexmoor beside the executable's folder's parent, lexically (so
// a moved tree still works); empty for an unknown executable folder.
std::filesystem::path installed(const std::filesystem::path& executableFolder);
// Whether the working directory is that installed content.
bool playsInstalled(const std::filesystem::path& executableFolder);
// Changes to the first folder that holds the configuration file. False, with one line on stderr
// naming every folder tried, when none does or it cannot be entered.
bool enter(const std::string& configurationFile, const std::vector<std::filesystem::path>& folders);
}  // namespace ContentFolder
