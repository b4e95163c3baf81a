#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A new empty folder for one test's files, removed with everything in it when this goes. Each is
// made with a unique name, since CTest runs tests in parallel processes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& folder() const { return root; }
  // The file's path as the data files and the parsers name it.
  std::string path(const std::string& name) const;
  std::wstring widePath(const std::string& name) const;
  // Writes the bytes as they are, making the folders the name has; returns the file's wide path.
  std::wstring write(const std::string& name, const std::string& content) const;
  // The bytes of any file, as they are; empty when it cannot be read.
  static std::string contentOf(const std::string& path);
  // Writes a PNG of the given size filled with one ARGB colour; returns its wide path.
  std::wstring writeImage(const std::string& name, int width, int height, uint32_t argb) const;
  // Writes a PNG of the given ARGB pixels, row by row.
  std::wstring writeImage(const std::string& name, int width, int height, const uint32_t* pixels) const;
  // Writes only the start of a PNG whose header declares that size (no pixels follow).
  std::wstring writeImageHeader(const std::string& name, uint32_t width, uint32_t height) const;
  // Makes a named pipe, which blocks whoever opens it to read until someone writes.
  std::wstring makePipe(const std::string& name) const;

 private:
  std::filesystem::path root;
};
