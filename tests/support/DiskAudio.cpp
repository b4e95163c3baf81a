/*
 * Points SDL's disk audio driver at an output file while the object lives, and reads that file
 * back as raw bytes, 16-bit samples or a count of non-zero bytes.
 */
#include "support/DiskAudio.h"

#include <cstring>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
std::vector<char> contentOf(const std::filesystem::path& path) {
  std::ifstream written(path, std::ios::binary);
  // A missing or unreadable file yields an empty vector.
  return {std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
}
}  // namespace

DiskAudio::DiskAudio(const std::filesystem::path& outputFile)
    : output(outputFile), driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", outputFile.string()) {
  std::filesystem::remove(output);
}

size_t DiskAudio::writtenBytes() const { return contentOf(output).size(); }

std::vector<int16_t> DiskAudio::samples() const {
  const std::vector<char> bytes = contentOf(output);
  // An odd trailing byte is left out of the samples.
  std::vector<int16_t> result(bytes.size() / sizeof(int16_t));
  std::memcpy(result.data(), bytes.data(), result.size() * sizeof(int16_t));
  return result;
}

size_t DiskAudio::soundingBytes() const {
  const std::vector<char> bytes = contentOf(output);
  return static_cast<size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) { return byte != 0; }));
}
