#include "game/replay/ReplayWriter.h"

#include <unistd.h>

#include <bit>
#include <utility>
#include <cstring>

#include "data/Log.h"
#include "game/replay/ReplayFormat.h"

namespace {
constexpr size_t BUFFER_ROOM = 64 * 1024;  // bytes: many seconds of frames
}  // namespace

ReplayWriter::~ReplayWriter() { close(); }

bool ReplayWriter::open(const std::filesystem::path& path) {
  close();
  file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::problem(path.string(), std::string("cannot write the replay: ") + std::strerror(errno));
    return false;
  }
  buffer.clear();
  buffer.reserve(BUFFER_ROOM);
  previous = {};
  repeats = 0;
  char preamble[ReplayFormat::PREAMBLE_BYTES];
  std::memcpy(preamble, ReplayFormat::MAGIC.data(), ReplayFormat::MAGIC.size());
  const uint32_t format = Replay::FORMAT;
  for (size_t i = 0; i < 4; ++i) preamble[ReplayFormat::MAGIC.size() + i] = static_cast<char>(format >> (8 * i));
  written = std::fwrite(preamble, 1, sizeof preamble, file);
  return true;
}

void ReplayWriter::close() {
  if (!file) return;
  putRepeats();
  putByte(ReplayFormat::END);
  flush();
  std::fclose(file);
  file = nullptr;
}

void ReplayWriter::header(const Replay::Header& header) {
  putByte(ReplayFormat::HEADER);
  putText(header.gameVersion);
  putFixed32(static_cast<uint32_t>(header.contentHash));
  putFixed32(static_cast<uint32_t>(header.contentHash >> 32));
  putText(header.levelFile);
  putVarint(header.levelIndex);
  putSigned(header.difficulty);
  putFixed32(header.randomState);
  putByte(static_cast<uint8_t>((header.randomFixed ? 1 : 0) | (header.reloaded ? 2 : 0)));
  for (const auto& keys : header.keys) {
    for (int16_t key : keys) putSigned(key);
  }
  if (!header.reloaded) return;
  const Replay::Kept& kept = header.kept;
  putFloat(kept.x);
  putFloat(kept.y);
  putSigned(kept.hitPoints);
  putVarint(kept.ammoInClip);
  putVarint(kept.ammoReserve);
  putSigned(kept.objectivesReached);
}

void ReplayWriter::start(const Replay::Start& start) {
  putByte(ReplayFormat::START);
  putSigned(start.state);
  putSigned(start.viewportX);
  putSigned(start.viewportY);
  putFloat(start.playerX);
  putFloat(start.playerY);
  putSigned(start.hitPoints);
  putVarint(start.ammoInClip);
  putVarint(start.ammoReserve);
  putSigned(start.objectivesReached);
  putVarint(start.idleHelpers);
  putVarint(start.keysHeld.count());
  for (size_t key = 0; key < start.keysHeld.size(); ++key) {
    if (start.keysHeld[key]) putByte(static_cast<uint8_t>(key));
  }
  putVarint(start.wanderCycles.size());
  for (uint32_t cycles : start.wanderCycles) putVarint(cycles);
  previous.keys = start.keysHeld;
}

void ReplayWriter::seed(uint32_t value) {
  putRepeats();
  putByte(ReplayFormat::SEED);
  putFixed32(value);
}

void ReplayWriter::scriptRun(const ScriptRunJournal::Outcome& outcome) {
  putRepeats();
  putByte(ReplayFormat::SCRIPT_RUN);
  putByte(outcome.stopped ? 1 : 0);
  putVarint(outcome.checks);
}

void ReplayWriter::frame(const Replay::Frame& frame) {
  uint8_t changes = 0;
  const std::bitset<KeyCodes::COUNT> toggled = frame.keys ^ previous.keys;
  const bool sticksChanged = std::memcmp(&frame.sticks, &previous.sticks, sizeof frame.sticks) != 0;
  if (frame.loopTime != previous.loopTime) changes |= ReplayFormat::LOOP_TIME;
  if (toggled.any()) changes |= ReplayFormat::KEYS;
  if (frame.mouse.x != previous.mouse.x || frame.mouse.y != previous.mouse.y) changes |= ReplayFormat::MOUSE;
  if (sticksChanged) changes |= ReplayFormat::STICKS;
  if (frame.platformPause) changes |= ReplayFormat::PLATFORM_PAUSE;
  if (changes == 0) {
    ++repeats;
    return;
  }
  putRepeats();
  putByte(ReplayFormat::FRAME);
  putByte(changes);
  if (changes & ReplayFormat::LOOP_TIME) putVarint(frame.loopTime);
  if (changes & ReplayFormat::KEYS) {
    putVarint(toggled.count());
    for (size_t key = 0; key < toggled.size(); ++key) {
      if (toggled[key]) putByte(static_cast<uint8_t>(key));
    }
  }
  if (changes & ReplayFormat::MOUSE) {
    putSigned(static_cast<int64_t>(frame.mouse.x) - previous.mouse.x);
    putSigned(static_cast<int64_t>(frame.mouse.y) - previous.mouse.y);
  }
  if (changes & ReplayFormat::STICKS) {
    for (float axis : {frame.sticks.leftX, frame.sticks.leftY, frame.sticks.rightX, frame.sticks.rightY}) putFloat(axis);
  }
  previous = frame;
  previous.platformPause = false;
}

void ReplayWriter::check(const Replay::Check& check) {
  putRepeats();
  putByte(ReplayFormat::CHECK);
  putVarint(check.frame);
  const Replay::StateHash& hash = check.hash;
  for (uint32_t field : {hash.positions, hash.velocities, hash.hitPoints, hash.ammunition, hash.botsAlive,
                         hash.objectives, hash.state}) {
    putFixed32(field);
  }
}

void ReplayWriter::flush() {
  putRepeats();
  if (!file || buffer.empty()) return;
  const auto length = static_cast<uint32_t>(buffer.size());
  const uint32_t checksum = ReplayFormat::fnv32(buffer.data(), buffer.size());
  uint8_t frame[4];
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(length >> (8 * i));
  written += std::fwrite(frame, 1, 4, file);
  written += std::fwrite(buffer.data(), 1, buffer.size(), file);
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(checksum >> (8 * i));
  written += std::fwrite(frame, 1, 4, file);
  // Handed to the system at once: a crash of the game after this loses nothing of the block.
  std::fflush(file);
  buffer.clear();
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
    while (next < replay.checks.size() && (replay.checks[next].frame == frame || frame == replay.frames.size())) {
      writer.check(replay.checks[next++]);
    }
    if (frame < replay.frames.size()) writer.frame(replay.frames[frame]);
  }
  if (replay.ended) return writer.close(), true;
  // Cut short as a crash leaves it: no end record.
  writer.flush();
  std::fclose(std::exchange(writer.file, nullptr));
  return true;
}

void ReplayWriter::putRepeats() {
  if (repeats == 0) return;
  buffer.push_back(static_cast<char>(ReplayFormat::REPEAT));
  const uint32_t count = repeats;
  repeats = 0;
  putVarint(count);
}

void ReplayWriter::putByte(uint8_t value) { buffer.push_back(static_cast<char>(value)); }

void ReplayWriter::putVarint(uint64_t value) {
  while (value >= 0x80) {
    putByte(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  putByte(static_cast<uint8_t>(value));
}

void ReplayWriter::putSigned(int64_t value) {
  putVarint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ReplayWriter::putFixed32(uint32_t value) {
  for (size_t i = 0; i < 4; ++i) putByte(static_cast<uint8_t>(value >> (8 * i)));
}

void ReplayWriter::putFloat(float value) { putFixed32(std::bit_cast<uint32_t>(value)); }

void ReplayWriter::putText(const std::string& text) {
  putVarint(text.size());
  buffer.append(text);
}
