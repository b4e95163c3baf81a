/*
 * Runs a program through the shell under env and timeout, collecting stdout from the pipe and
 * stderr from a temporary file named after this process id, which is read line by line and then
 * removed.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

ProgramRun ProgramRun::run(const std::string& program, const std::string& arguments, const std::string& environment,
                           int seconds) {
  const std::filesystem::path err = std::filesystem::temp_directory_path() /
                                    ("vexmoor_run_" + std::to_string(getpid()) + ".err");
  const std::string command = "env " + environment + " timeout " + std::to_string(seconds) + " " + program + " " + arguments + " 2>" + err.string();
  ProgramRun result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
  const int status = pclose(pipe);
  // A run ended by a signal has no exit status and shows as -1; timeout's own 124 arrives as a
  // normal exit.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(err);
  for (std::string line; std::getline(errors, line);) result.errLines.push_back(line);
  std::filesystem::remove(err);
  return result;
}
