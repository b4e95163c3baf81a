#pragma once

#include <string>
#include <vector>

// One run of a built program of this project, as a shell would start it.
struct ProgramRun {
  int exitCode = -1;
  std::string out;                    // all of stdout
  std::vector<std::string> errLines;  // stderr, one entry a line

  // Runs the program with the arguments and environment given (each a shell word list); a hang is
  // cut off after the given seconds and shows as exit code 124.
  static ProgramRun run(const std::string& program, const std::string& arguments, const std::string& environment = "",
                        int seconds = 10);
};
