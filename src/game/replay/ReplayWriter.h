#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/replay/Replay.h"

// Writes one replay file as its level runs. Records gather in memory and go to the file as one
// block at each flush, so a crash loses at most what came after the last flush; a block written
// is synced to the file system's cache at once. Frames that repeat the one before them are
// counted, not written again. The buffer keeps its room between flushes: recording a frame
// allocates nothing.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Starts the file anew; false (with one line naming it) when it cannot be written.
  bool open(const std::filesystem::path& path);
  bool isOpen() const { return file != nullptr; }
  // Ends the file with its end record.
  void close();

  void header(const Replay::Header& header);
  void start(const Replay::Start& start);
  void seed(uint32_t value);
  void scriptRun(const ScriptRunJournal::Outcome& outcome);
  void frame(const Replay::Frame& frame);
  void check(const Replay::Check& check);
  // Writes what has gathered as one block.
  void flush();
  // Writes a whole replay at once, its records in the order a recording writes them.
  static bool write(const std::filesystem::path& path, const Replay& replay);
  // Bytes written to the file so far.
  uint64_t bytesWritten() const { return written; }

 private:
  void putByte(uint8_t value);
  void putVarint(uint64_t value);
  void putSigned(int64_t value);
  void putFixed32(uint32_t value);
  void putFloat(float value);
  void putText(const std::string& text);
  void putRepeats();

  std::FILE* file = nullptr;
  std::string buffer;
  Replay::Frame previous;
  uint32_t repeats = 0;  // frames like the previous one not yet written
  uint64_t written = 0;
};
