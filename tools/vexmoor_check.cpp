// vexmoor-check: reads a content folder as the game would and prints every problem it finds as
// "file:line: error|warning: message", then one summary line. Exit code 1 when there is an error.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentFolder.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "checker/ContentChecker.h"
#include "game/content/ContentFiles.h"
#include "data/ContentReport.h"
#include "platform/SdlOS.h"

namespace {
// Printed for --help and after a wrong command line.
constexpr const char* USAGE =
    "Usage: vexmoor-check [FOLDER | --version | --help]\n"
    "Checks Vexmoor's content in FOLDER (by default the folder the game would play from) with the\n"
    "game's own readers, and prints each problem as file:line: error|warning: message.\n"
    "Exit code 0 when there is no error, 1 when there is one, 2 for a wrong command line.\n";
}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc > 1 ? argv[1] : "";
  // --help and --version count only as the single argument.
  if (argc == 2 && (argument == "--help" || argument == "--version")) {
    if (argument == "--help") std::cout << USAGE;
    else std::cout << "vexmoor-check " << VEXMOOR_VERSION << "\n";
    return 0;
  }
  // Two or more arguments, or any other argument starting with "--", end with exit code 2. The
  // argument reported is argv[2] when there are extra arguments, and argv[1] otherwise.
  if (argc > 2 || argument.rfind("--", 0) == 0) {
    Log::problem("vexmoor-check", "unexpected argument " + std::string(argv[argc > 2 ? 2 : 1]));
    std::cout << USAGE;
    return 2;
  }
  // A folder given on the command line is the only candidate. Otherwise the candidates come from
  // the executable's folder and the built-in assets folder.
  const std::vector<std::filesystem::path> folders =
      argc == 2 ? std::vector<std::filesystem::path>{argv[1]}
                : ContentFolder::candidates(SdlOS::executableFolder(), VEXMOOR_ASSETS_DIR);
  // Failing to find and enter a content folder counts as an error, exit code 1.
  if (!ContentFolder::enter(WideText::narrow(ContentFiles::CONFIGURATION), folders)) return 1;
  ContentReport report;
  ContentChecker(report).checkAll();
  report.print(std::cout);
  // Warnings alone still exit with 0; only an error gives 1.
  return report.errorCount() == 0 ? 0 : 1;
}
