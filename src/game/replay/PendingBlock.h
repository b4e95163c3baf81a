#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// The records a replay has gathered since its last flush, kept as the block they become in the
// file, so that a crash can still write them. The bytes grow in one buffer (a larger one is made
// and published before the smaller goes); a mark tells where in the file the block starts and how
// many of its bytes make whole records, in one atomic word, so that a signal arriving at any
// moment sees both as they stood together. `writeAt` reads only these, allocates nothing and
// calls nothing but lseek, ftruncate and write: a signal handler may call it.
class PendingBlock {
 public:
  PendingBlock();
  PendingBlock(const PendingBlock&) = delete;
  PendingBlock& operator=(const PendingBlock&) = delete;

  // The block goes at this byte of the file; it starts empty.
  void startAt(uint64_t fileOffset);
  // Bytes of the record being made: not yet part of the block.
  void append(const void* data, size_t size);
  void put(uint8_t byte) { append(&byte, 1); }
  // The record being made is whole: it joins the block.
  void commit();
  // Drops the records from this byte on (a repeat count being written again).
  void rewindTo(size_t size);
  // The bytes of whole records.
  size_t size() const { return lengthOf(mark.load()); }
  uint64_t fileOffset() const { return offsetOf(mark.load()); }
  // Writes the whole records to the file at the block's place, cutting off whatever a write
  // interrupted there left, as one block: the payload's length, the payload, its checksum. The
  // file's end after it; 0 when the system refused. Async-signal-safe.
  uint64_t writeAt(int fd) const;

 private:
  static constexpr int LENGTH_BITS = 24;  // a block is at most 1 MiB
  static uint64_t offsetOf(uint64_t word) { return word >> LENGTH_BITS; }
  static size_t lengthOf(uint64_t word) { return static_cast<size_t>(word & ((uint64_t{1} << LENGTH_BITS) - 1)); }
  void publish(uint64_t offset, size_t length) { mark.store((offset << LENGTH_BITS) | length); }
  void reserve(size_t needed);

  std::unique_ptr<uint8_t[]> storage;      // owns the bytes
  std::atomic<const uint8_t*> bytes{nullptr};  // the same, as a signal handler reads it
  size_t room = 0;
  size_t made = 0;                     // bytes appended, whole records and the one being made
  std::atomic<uint64_t> mark{0};       // the file offset and the length of the whole records
  static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<const uint8_t*>::is_always_lock_free,
                "a signal handler reads them");
};
