/*
 * Keeps a replay's unflushed records in one growing buffer, with an atomic word holding the
 * block's file offset and committed length. Records are appended, then committed, and only
 * committed bytes are ever written.
 */
#include "game/replay/PendingBlock.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "game/replay/ReplayFormat.h"

namespace {
constexpr size_t INITIAL_ROOM = 64 * 1024;  // bytes: many seconds of frames

// All of it, or false.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  // Loops over short writes; an error, or a write of nothing, gives false.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Least significant byte first: 0x01020304 becomes 04 03 02 01.
void littleEndian(uint32_t value, uint8_t (&out)[4]) {
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

PendingBlock::PendingBlock() { reserve(INITIAL_ROOM); }

void PendingBlock::startAt(uint64_t fileOffset) {
  made = 0;
  publish(fileOffset, 0);
}

void PendingBlock::append(const void* data, size_t size) {
  reserve(made + size);
  std::memcpy(storage.get() + made, data, size);
  made += size;
}

void PendingBlock::commit() { publish(fileOffset(), made); }

void PendingBlock::rewindTo(size_t size) {
  made = std::min(size, made);
  // Committed bytes are cut as well: with 80 committed and 100 made, rewindTo(90) keeps 90 made
  // but 80 committed.
  publish(fileOffset(), std::min(size, this->size()));
}

void PendingBlock::reserve(size_t needed) {
  if (needed <= room) return;
  // At least doubles: a full 64 KiB needing one more byte grows to 128 KiB.
  const size_t larger = std::max(needed, 2 * room);
  auto grown = std::make_unique<uint8_t[]>(larger);
  if (storage) std::memcpy(grown.get(), storage.get(), made);
  // Published before the old bytes go: a signal sees one whole copy or the other.
  bytes.store(grown.get());
  storage = std::move(grown);
  room = larger;
}

uint64_t PendingBlock::writeAt(int fd) const {
  // Read once, so the offset and the length come from the same publish.
  const uint64_t word = mark.load();
  const uint64_t offset = offsetOf(word);
  const size_t length = lengthOf(word);
  const uint8_t* data = bytes.load();
  const auto at = static_cast<off_t>(offset);
  if (fd < 0 || ::lseek(fd, at, SEEK_SET) != at || ::ftruncate(fd, at) != 0) return 0;
  if (length == 0) return offset;
  uint8_t header[4];
  uint8_t checksum[4];
  littleEndian(static_cast<uint32_t>(length), header);
  littleEndian(ReplayFormat::fnv32(data, length), checksum);
  const bool written = writeAll(fd, header, sizeof header) && writeAll(fd, data, length) &&
                       writeAll(fd, checksum, sizeof checksum);
  // A block at offset 1000 with 50 bytes ends at 1058.
  return written ? offset + sizeof header + length + sizeof checksum : 0;
}
