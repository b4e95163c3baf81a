#pragma once

#include <filesystem>
#include <system_error>

// The one way tests change the working directory: a folder is the working directory while this
// lives, and the one it found is again when it goes. The game finds its content by paths relative
// to the working directory.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingDirectory() {
    std::error_code ignored;  // a destructor must not throw; the folder it came from may be gone
    std::filesystem::current_path(previous, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous;
};
