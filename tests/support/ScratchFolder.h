#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/WideText.h"

// A temporary folder for one test's data files, removed with the object. Named after the test
// and the process, since CTest runs tests in parallel processes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / ("vexmoor_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
  }
  ~ScratchFolder() { std::filesystem::remove_all(folder); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The file's path as the data files and the parsers name it.
  std::string path(const std::string& name) const { return (folder / name).string(); }
  std::wstring widePath(const std::string& name) const { return WideText::widen(path(name)); }
  // Writes the bytes as they are; returns the file's wide path.
  std::wstring write(const std::string& name, const std::string& content) const {
    std::ofstream(folder / name, std::ios::binary) << content;
    return widePath(name);
  }

 private:
  std::filesystem::path folder;
};
