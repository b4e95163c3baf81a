/*
 * Encodes the records of one replay file into a pending block and writes that block to the file
 * descriptor at each flush. open writes the preamble and sets the block's file offset. Each record
 * method begins with a tag, appends its fields as varints, zigzag integers, little-endian fixed
 * words or length-prefixed text, and commits. Frames are stored as differences from the previous
 * frame, and unchanged frames collapse into one rewritten repeat record. close appends the end
 * record, flushes, closes the descriptor and syncs the folder.
 */
#include "game/replay/ReplayWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "data/BitCast.h"
#include "data/DurableFolder.h"
#include "data/Log.h"
#include "game/replay/ReplayFormat.h"

ReplayWriter::~ReplayWriter() { close(); }

bool ReplayWriter::open(const std::filesystem::path& path) {
  close();
  // O_TRUNC starts a reused name empty; O_CLOEXEC keeps the file out of child processes.
  const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  uint8_t preamble[ReplayFormat::PREAMBLE_BYTES];
  std::memcpy(preamble, ReplayFormat::MAGIC.data(), ReplayFormat::MAGIC.size());
  const uint32_t format = Replay::FORMAT;
  // The format number follows the magic as four little-endian bytes; format 3 would be 03 00 00
  // 00.
  for (size_t i = 0; i < 4; ++i) preamble[ReplayFormat::MAGIC.size() + i] = static_cast<uint8_t>(format >> (8 * i));
  if (opened < 0 || ::write(opened, preamble, sizeof preamble) != static_cast<ssize_t>(sizeof preamble)) {
    Log::problem(path.string(), std::string("cannot write the replay: ") + std::strerror(errno));
    if (opened >= 0) ::close(opened);
    return false;
  }
  // The first frame is diffed against a default frame, until start replaces its keys.
  previous = {};
  repeats = 0;
  block.startAt(sizeof preamble);
  folder = path.parent_path();
  // The descriptor is published last, so isOpen and a crash-time write only see a file whose
  // preamble is written and whose block offset is set.
  fd.store(opened);
  return true;
}

void ReplayWriter::close() {
  if (!isOpen()) return;
  beginRecord(ReplayFormat::END);
  // The end record is what marks a replay as whole; finish alone leaves it out.
  block.commit();
  finish();
  // The replay is whole now: it lasts once its folder does.
  DurableFolder::sync(folder);
}

void ReplayWriter::finish() {
  flush();
  ::close(fd.exchange(-1));
}

void ReplayWriter::header(const Replay::Header& header) {
  beginRecord(ReplayFormat::HEADER);
  putText(header.gameVersion);
  // The 64-bit hash is written as two 32-bit words, low word first.
  putFixed32(static_cast<uint32_t>(header.contentHash));
  putFixed32(static_cast<uint32_t>(header.contentHash >> 32));
  putText(header.levelFile);
  putVarint(header.levelIndex);
  putSigned(header.difficulty);
  putFixed32(header.randomState);
  // Bit 0 is randomFixed and bit 1 is reloaded; a reader needs bit 1 to know whether the kept
  // state follows the keys.
  putByte(static_cast<uint8_t>((header.randomFixed ? 1 : 0) | (header.reloaded ? 2 : 0)));
  for (const auto& keys : header.keys) {
    for (int16_t key : keys) putSigned(key);
  }
  if (header.reloaded) {
    putCarried(header.kept);
  }
  block.commit();
}

void ReplayWriter::putCarried(const CarriedState& carried) {
  putFloat(carried.x);
  putFloat(carried.y);
  putSigned(carried.hitPoints);
  putVarint(carried.ammoInClip);
  putVarint(carried.ammoReserve);
  putSigned(carried.objectivesReached);
}

void ReplayWriter::start(const Replay::Start& start) {
  beginRecord(ReplayFormat::START);
  putSigned(start.state);
  putSigned(start.viewportX);
  putSigned(start.viewportY);
  putCarried(start.player);
  putVarint(start.idleHelpers);
  putVarint(start.keysHeld.count());
  for (size_t key = 0; key < start.keysHeld.size(); ++key) {
    // Held keys are written as a count followed by one byte per key index, in index order.
    if (start.keysHeld[key]) putByte(static_cast<uint8_t>(key));
  }
  putVarint(start.wanderCycles.size());
  for (uint32_t cycles : start.wanderCycles) putVarint(cycles);
  block.commit();
  // The first frame then records only the keys that toggled since the start.
  previous.keys = start.keysHeld;
}

void ReplayWriter::seed(uint32_t value) {
  beginRecord(ReplayFormat::SEED);
  putFixed32(value);
  block.commit();
}

void ReplayWriter::scriptRun(const ScriptRunJournal::Outcome& outcome) {
  beginRecord(ReplayFormat::SCRIPT_RUN);
  putByte(outcome.stopped ? 1 : 0);
  putVarint(outcome.checks);
  block.commit();
}

void ReplayWriter::frame(const Replay::Frame& frame) {
  uint8_t changes = 0;
  const std::bitset<KeyCodes::COUNT> toggled = frame.keys ^ previous.keys;
  // The bytes are compared, not the float values.
  const bool sticksChanged = std::memcmp(&frame.sticks, &previous.sticks, sizeof frame.sticks) != 0;
  if (frame.loopTime != previous.loopTime) changes |= ReplayFormat::LOOP_TIME;
  if (toggled.any()) changes |= ReplayFormat::KEYS;
  if (frame.mouse.x != previous.mouse.x || frame.mouse.y != previous.mouse.y) changes |= ReplayFormat::MOUSE;
  if (sticksChanged) changes |= ReplayFormat::STICKS;
  if (frame.platformPause) changes |= ReplayFormat::PLATFORM_PAUSE;
  // An unchanged frame writes nothing new and only raises the count of the repeat record.
  if (changes == 0) return countRepeat();
  beginRecord(ReplayFormat::FRAME);
  putByte(changes);
  if (changes & ReplayFormat::LOOP_TIME) putVarint(frame.loopTime);
  if (changes & ReplayFormat::KEYS) {
    putVarint(toggled.count());
    for (size_t key = 0; key < toggled.size(); ++key) {
      // Each toggled key is listed by index; a reader flips those keys in its previous state.
      if (toggled[key]) putByte(static_cast<uint8_t>(key));
    }
  }
  if (changes & ReplayFormat::MOUSE) {
    // The mouse is stored as zigzag deltas: x going from 100 to 97 writes -3, which becomes 5.
    putSigned(static_cast<int64_t>(frame.mouse.x) - previous.mouse.x);
    putSigned(static_cast<int64_t>(frame.mouse.y) - previous.mouse.y);
  }
  if (changes & ReplayFormat::STICKS) {
    // A stick change writes all four axes in full, as raw float bits.
    for (float axis : {frame.sticks.leftX, frame.sticks.leftY, frame.sticks.rightX, frame.sticks.rightY}) putFloat(axis);
  }
  block.commit();
  previous = frame;
  previous.platformPause = false;
}

void ReplayWriter::check(const Replay::Check& check) {
  beginRecord(ReplayFormat::CHECK);
  putVarint(check.frame);
  const Replay::StateHash& hash = check.hash;
  for (uint32_t field : {hash.positions, hash.velocities, hash.hitPoints, hash.ammunition, hash.botsAlive,
                         hash.objectives, hash.state}) {
    putFixed32(field);
  }
  block.commit();
}

void ReplayWriter::flush() {
  // Repeats after the flush start a repeat record of their own in the next block.
  repeats = 0;
  // The count is reset even when nothing is written, so a repeat record is never rewound once it
  // may have reached the file.
  if (!isOpen() || block.size() == 0) return;
  const uint64_t end = block.writeAt(fd.load());
  // A block the system refused is dropped: the file ends before it, whole.
  block.startAt(end != 0 ? end : block.fileOffset());
}

bool ReplayWriter::write(const std::filesystem::path& path, const Replay& replay) {
  ReplayWriter writer;
  if (!writer.open(path)) return false;
  writer.header(replay.header);
  writer.start(replay.start);
  for (uint32_t value : replay.seeds) writer.seed(value);
  for (const ScriptRunJournal::Outcome& run : replay.scriptRuns) writer.scriptRun(run);
  size_t next = 0;
  for (size_t frame = 0; frame <= replay.frames.size(); ++frame) {
    // A check numbered i goes before frame i. Checks numbered at or past the frame count all go
    // after the last frame, as a recording writes a check before a frame it never reached.
    while (next < replay.checks.size() && (replay.checks[next].frame == frame || frame == replay.frames.size())) {
      writer.check(replay.checks[next++]);
    }
    if (frame < replay.frames.size()) writer.frame(replay.frames[frame]);
  }
  // An unended replay is written without its end record, as its recording left it.
  if (replay.ended) writer.close();
  else writer.finish();
  return true;
}

void ReplayWriter::beginRecord(uint8_t tag) {
  repeats = 0;
  putByte(tag);
}

void ReplayWriter::countRepeat() {
  // The first repeat notes where its record starts; each later repeat rewinds to there and
  // rewrites it, so three unchanged frames leave one REPEAT record holding 3.
  if (repeats == 0) repeatRecord = block.size();
  else block.rewindTo(repeatRecord);
  ++repeats;
  putByte(ReplayFormat::REPEAT);
  putVarint(repeats);
  block.commit();
}

void ReplayWriter::putByte(uint8_t value) { block.put(value); }

void ReplayWriter::putVarint(uint64_t value) {
  while (value >= 0x80) {
    // Seven bits per byte, low bits first, with the high bit meaning more follow: 300 becomes 0xAC
    // 0x02.
    putByte(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  putByte(static_cast<uint8_t>(value));
}

void ReplayWriter::putSigned(int64_t value) {
  // Zigzag moves the sign into the low bit, so small magnitudes stay short: 0→0, -1→1, 1→2, -3→5.
  putVarint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ReplayWriter::putFixed32(uint32_t value) {
  for (size_t i = 0; i < 4; ++i) putByte(static_cast<uint8_t>(value >> (8 * i)));
}

// The float's raw bits are copied unchanged, so the reader gets exactly the same value back.
void ReplayWriter::putFloat(float value) { putFixed32(bitCast<uint32_t>(value)); }

void ReplayWriter::putText(const std::string& text) {
  putVarint(text.size());
  block.append(text.data(), text.size());
}
