/*
 * Builds the ordered list of folders that may hold the game's content and moves the working
 * directory into the first that holds the configuration file. candidates takes the working
 * directory, then installed's share folder, then the source assets. enter walks that list in
 * order, and playsInstalled compares installed's folder with the working directory. Every
 * filesystem call uses its error_code overload, so a failure turns into a skipped folder, a false
 * result or a logged line.
 */
#include "app/ContentFolder.h"

#include "data/Log.h"

namespace fs = std::filesystem;

namespace ContentFolder {

std::vector<fs::path> candidates(const fs::path& executableFolder, const fs::path& sourceAssets) {
  std::vector<fs::path> folders;
  std::error_code error;
  // An unreadable working directory is left out rather than failing, so the list may hold fewer
  // than three folders, or none.
  fs::path workingDirectory = fs::current_path(error);
  if (!error) folders.push_back(std::move(workingDirectory));
  if (!executableFolder.empty()) folders.push_back(installed(executableFolder));
  if (!sourceAssets.empty()) folders.push_back(sourceAssets);
  return folders;
}

fs::path installed(const fs::path& executableFolder) {
  // The installed layout is bin/vexmoor beside share/vexmoor.
  return executableFolder.empty() ? fs::path() : (executableFolder / "../share/vexmoor").lexically_normal();
}

bool playsInstalled(const fs::path& executableFolder) {
  std::error_code error;
  const fs::path share = installed(executableFolder);
  // equivalent compares the folders themselves, so differently spelled paths to one folder match;
  // a missing share folder makes it fail and return false.
  return !share.empty() && fs::equivalent(share, fs::current_path(error), error);
}

bool enter(const std::string& configurationFile, const std::vector<fs::path>& folders) {
  std::error_code error;
  for (const fs::path& folder : folders) {
    // The first folder holding the file is the only one entered: if changing into it fails, the
    // later folders are not tried.
    if (!fs::is_regular_file(folder / configurationFile, error)) continue;
    fs::current_path(folder, error);
    if (!error) return true;
    Log::problem(folder.string(), "cannot enter the content folder: " + error.message());
    return false;
  }
  // For folders a and b this logs "not found in a, b".
  std::string tried;
  for (const fs::path& folder : folders) tried += (tried.empty() ? "" : ", ") + folder.string();
  Log::problem(configurationFile, "not found in " + tried);
  return false;
}

}  // namespace ContentFolder
