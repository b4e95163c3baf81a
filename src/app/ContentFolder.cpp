#include "app/ContentFolder.h"

#include <filesystem>

#include "data/Log.h"

namespace ContentFolder {

bool enter(const std::string& configurationFile, const std::string& builtInFolder) {
  std::error_code error;
  if (std::filesystem::is_regular_file(configurationFile, error)) return true;
  if (!std::filesystem::is_regular_file(std::filesystem::path(builtInFolder) / configurationFile, error)) {
    Log::problem(configurationFile, "not in the working directory, and no content folder at " + builtInFolder);
    return false;
  }
  std::filesystem::current_path(builtInFolder, error);
  if (error) {
    Log::problem(builtInFolder, "cannot enter the content folder: " + error.message());
    return false;
  }
  return true;
}

}  // namespace ContentFolder
