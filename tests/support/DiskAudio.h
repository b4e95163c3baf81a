#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/ScopedEnvironment.h"

// SDL's disk audio driver while this lives: audio opened meanwhile writes what it mixes to the
// file instead of a device, in time with the clock. The mixer writes signed 16-bit samples, so
// silence is all zero bytes. Read the file once the audio that writes it has closed.
class DiskAudio {
 public:
  explicit DiskAudio(const std::filesystem::path& outputFile);

  // The bytes in the file now, and how many of them are not silence.
  size_t writtenBytes() const;
  size_t soundingBytes() const;
  // The samples written, as the mixer writes them: signed 16-bit, the channels interleaved.
  std::vector<int16_t> samples() const;

 private:
  std::filesystem::path output;
  ScopedEnvironment driver;
  ScopedEnvironment file;
};
