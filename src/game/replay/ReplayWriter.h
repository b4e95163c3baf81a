#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/replay/PendingBlock.h"
#include "game/replay/Replay.h"

// Writes one replay file as its level runs. Records gather in memory as the block they become and
// go to the file at each flush, handed to the system at once; a crash can still write what has
// gathered since (`writePendingAfterCrash`). Frames that repeat the one before them are counted,
// not written again: the repeat record at the block's end counts on. The block keeps its room
// between flushes: recording a frame allocates nothing.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Starts the file anew; false (with one line naming it) when it cannot be written.
  bool open(const std::filesystem::path& path);
  bool isOpen() const { return fd.load() >= 0; }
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
  uint64_t bytesWritten() const { return block.fileOffset(); }
  // Writes the records gathered since the last flush as the file's last block, as a crash leaves
  // the file (no end record); async-signal-safe.
  void writePendingAfterCrash() const { block.writeAt(fd.load()); }

 private:
  void putByte(uint8_t value);
  void putVarint(uint64_t value);
  void putSigned(int64_t value);
  void putFixed32(uint32_t value);
  void putFloat(float value);
  void putText(const std::string& text);
  // As a reload's header and a start record both hold it.
  void putCarried(const CarriedState& carried);
  // A new record begins: a repeat count before it is closed.
  void beginRecord(uint8_t tag);
  // One more frame like the previous one: the repeat record at the block's end is written anew.
  void countRepeat();
  // Hands what has gathered to the file and closes it; without an end record first, the file is
  // as a crash leaves it.
  void finish();

  std::atomic<int> fd{-1};  // the open file; a signal handler reads it
  std::filesystem::path folder;  // where the open replay is written
  PendingBlock block;
  Replay::Frame previous;
  uint32_t repeats = 0;     // frames like the previous one counted by the block's last record
  size_t repeatRecord = 0;  // where that record starts in the block
};
