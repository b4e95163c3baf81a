// vexmoor-tiled: writes every level of a content folder as a Tiled map (.tmx) and tileset (.tsx).
//
//     vexmoor-tiled export [FOLDER] OUTDIR
//     vexmoor-tiled --version | --help
//
// FOLDER defaults to the folder the game would play from. Prints each map written; exit code 1
// when a level could not be written, 2 for a wrong command line.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentFolder.h"
#include "tiled/TiledExport.h"
#include "data/LevelList.h"
#include "data/WideText.h"
#include "game/content/ContentFiles.h"
#include "platform/SdlOS.h"

namespace {
constexpr const char* USAGE =
    "Usage: vexmoor-tiled export [FOLDER] OUTDIR\n"
    "Writes every level of the content in FOLDER (by default the folder the game would play from)\n"
    "as a Tiled map and tileset in OUTDIR, with image paths relative to OUTDIR.\n"
    "       vexmoor-tiled --version | --help\n";
}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc > 1 ? argv[1] : "";
  if (argc == 2 && (argument == "--help" || argument == "--version")) {
    if (argument == "--help") std::cout << USAGE;
    else std::cout << "vexmoor-tiled " << VEXMOOR_VERSION << "\n";
    return 0;
  }
  if (argc < 3 || argc > 4 || argument != "export") {
    std::cerr << USAGE;
    return 2;
  }
  // Taken before the content folder becomes the working directory.
  const std::filesystem::path out = std::filesystem::absolute(argv[argc - 1]);
  const std::vector<std::filesystem::path> folders =
      argc == 4 ? std::vector<std::filesystem::path>{argv[2]}
                : ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR);
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION), folders)) return 1;
  size_t levels = 0;
  for (const LevelListEntry& level : parseLevelList(ContentFiles::LEVEL_LIST)) levels += level.file.empty() ? 0 : 1;
  const std::vector<std::filesystem::path> written = TiledExport::exportAll(out);
  for (const std::filesystem::path& map : written) std::cout << map.generic_string() << "\n";
  return written.size() == levels ? 0 : 1;
}
