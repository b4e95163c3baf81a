#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "game/replay/PendingBlock.h"
#include "game/replay/ReplayFormat.h"
#include "support/ScratchFolder.h"

namespace {

// The block as the file must hold it: the payload's length, the payload, its checksum.
std::string blockOf(const std::string& payload) {
  std::string bytes;
  const auto put32 = [&bytes](uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  put32(static_cast<uint32_t>(payload.size()));
  bytes += payload;
  put32(ReplayFormat::fnv32(payload.data(), payload.size()));
  return bytes;
}

// What a crash finds: only whole records, written over whatever an interrupted flush left at the
// block's place, however often it is written; a larger buffer keeps what the smaller one had.
TEST(PendingBlock, WritesOnlyItsWholeRecordsAtItsPlaceOverWhatAnInterruptedWriteLeft) {
  const ScratchFolder scratch;
  const std::string path = scratch.path("replay.vxr");
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string before = "PREAMBLE....";
  ASSERT_EQ(::write(fd, before.data(), before.size()), static_cast<ssize_t>(before.size()));

  PendingBlock block;
  block.startAt(before.size());
  const std::string first = "first record";
  block.append(first.data(), first.size());
  block.commit();
  // A record the crash fell into, and what a flush it interrupted had written (longer than the block).
  block.append("half a rec", 10);
  const std::string interrupted(64, '\x7f');
  ASSERT_EQ(::write(fd, interrupted.data(), interrupted.size()), static_cast<ssize_t>(interrupted.size()));

  EXPECT_EQ(block.writeAt(fd), before.size() + blockOf(first).size());
  EXPECT_EQ(ScratchFolder::contentOf(path), before + blockOf(first));

  // More than the buffer's first room, then the crash's write again, where a flush's had gone.
  const std::string large(200 * 1024, 'x');
  block.append(large.data(), large.size());
  block.commit();
  EXPECT_EQ(block.writeAt(fd), before.size() + blockOf(first + "half a rec" + large).size());
  EXPECT_EQ(ScratchFolder::contentOf(path), before + blockOf(first + "half a rec" + large));

  // A repeat count written anew drops what followed its start.
  block.rewindTo(first.size());
  block.put('!');
  block.commit();
  block.writeAt(fd);
  EXPECT_EQ(ScratchFolder::contentOf(path), before + blockOf(first + "!"));
  ::close(fd);
}

}  // namespace
