/*
 * Reads a replay file into a Replay. parse checks the magic, the format number and each block's
 * length and checksum, then hands every payload to one RecordReader, whose state lasts across
 * blocks. A Cursor reads one payload's fields; a read past its end marks it failed, and every
 * later read returns 0, so a record is read through and checked once. Frames are delta-coded
 * against the frame before, and REPEAT copies it; the header must be the first record, and the
 * start must come before any frame or repeat.
 */
#include "game/replay/ReplayReader.h"


#include "data/BitCast.h"
#include "data/MediaFile.h"
#include "game/replay/ReplayFormat.h"

namespace {

// The records of one block, read field by field; any read past the block's end marks it failed.
class Cursor {
 public:
  explicit Cursor(std::string_view data) : bytes(data) {}

  // Also true after a failure, so the block's loop stops there.
  bool done() const { return failed || position >= bytes.size(); }
  bool ok() const { return !failed; }
  uint8_t byte() {
    if (position >= bytes.size()) return fail();
    return static_cast<uint8_t>(bytes[position++]);
  }
  // Seven bits per byte, low bits first, with the high bit meaning more follow: bytes AC 02 give
  // 44 + 2×128 = 300. Ten bytes that all continue fail.
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t next = byte();
      value |= static_cast<uint64_t>(next & 0x7F) << shift;
      if ((next & 0x80) == 0) return value;
    }
    return fail();
  }
  // A varint that must fit the type's range.
  uint32_t count(uint64_t limit) {
    // A value over the limit fails and gives 0.
    const uint64_t value = varint();
    return value > limit ? fail() : static_cast<uint32_t>(value);
  }
  int64_t signedValue() {
    const uint64_t value = varint();
    // Zigzag: 0, 1, 2 and 3 decode to 0, -1, 1 and -2.
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
  }
  int32_t int32() {
    const int64_t value = signedValue();
    return value < INT32_MIN || value > INT32_MAX ? fail() : static_cast<int32_t>(value);
  }
  uint32_t fixed32() {
    uint32_t value = 0;
    // Little-endian; bytes past the block read as 0 and mark the cursor failed.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(byte()) << (8 * i);
    return value;
  }
  float real() { return bitCast<float>(fixed32()); }
  std::string text() {
    const uint32_t size = count(ReplayFormat::MAX_TEXT_BYTES);
    // The size must fit both the text limit and what remains of the block, or the result is an
    // empty string.
    if (failed || size > bytes.size() - position) return fail(), std::string();
    std::string value(bytes.substr(position, size));
    position += size;
    return value;
  }
  uint8_t fail() {
    failed = true;
    // Jumping to the end makes every later read fail at once.
    position = bytes.size();
    return 0;
  }

 private:
  std::string_view bytes;
  size_t position = 0;
  bool failed = false;
};

// Needs four bytes; parse checks they are there before each call.
uint32_t littleEndian32(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return value;
}

// What the records read so far have made, and the frame the next one changes.
class RecordReader {
 public:
  explicit RecordReader(Replay& target) : replay(target) {}

  // The records of one block; what is wrong with them, if anything.
  std::optional<std::string> readBlock(std::string_view payload) {
    Cursor in(payload);
    while (!in.done()) {
      // ended lasts across blocks, so END must be the file's last record.
      if (replay.ended) return "records after its end";
      const uint8_t tag = in.byte();
      // sawHeader lasts across blocks: the file's very first record must be the header.
      if (!sawHeader && tag != ReplayFormat::HEADER) return "no header before its records";
      if (std::optional<std::string> wrong = readRecord(tag, in)) return wrong;
    }
    // A field read failed partway through a record that was otherwise accepted.
    if (!in.ok()) return "a record runs past its block";
    return std::nullopt;
  }
  bool complete() const { return sawHeader && sawStart; }

 private:
  std::optional<std::string> readRecord(uint8_t tag, Cursor& in) {
    switch (tag) {
      case ReplayFormat::HEADER: return readHeader(in);
      case ReplayFormat::START: return readStart(in);
      case ReplayFormat::SEED:
        if (replay.seeds.size() >= ReplayFormat::MAX_LIST) return "too many re-seeds";
        replay.seeds.push_back(in.fixed32());
        return std::nullopt;
      case ReplayFormat::SCRIPT_RUN: {
        if (replay.scriptRuns.size() >= ReplayFormat::MAX_LIST) return "too many script runs";
        ScriptRunJournal::Outcome outcome;
        // Any nonzero byte means stopped.
        outcome.stopped = in.byte() != 0;
        outcome.checks = in.count(UINT32_MAX);
        replay.scriptRuns.push_back(outcome);
        return std::nullopt;
      }
      case ReplayFormat::FRAME: return readFrame(in);
      case ReplayFormat::REPEAT: return repeatFrame(in.count(ReplayFormat::MAX_FRAMES));
      case ReplayFormat::CHECK: return readCheck(in);
      case ReplayFormat::END: replay.ended = true; return std::nullopt;
      // Tag 0 and every tag past END.
      default: return "an unknown record " + std::to_string(tag);
    }
  }

  std::optional<std::string> readHeader(Cursor& in) {
    if (sawHeader) return "a second header";
    sawHeader = true;
    Replay::Header& header = replay.header;
    header.gameVersion = in.text();
    header.contentHash = in.fixed32();
    // The low word first, then the high.
    header.contentHash |= static_cast<uint64_t>(in.fixed32()) << 32;
    header.levelFile = in.text();
    header.levelIndex = in.count(UINT32_MAX);
    header.difficulty = in.int32();
    // Only 0, 1 and 2 pass.
    if (header.difficulty < 0 || header.difficulty > 2) return "a difficulty out of range";
    header.randomState = in.fixed32();
    const uint8_t flags = in.byte();
    // Bit 0 is the fixed seed, bit 1 the reload; other bits are ignored.
    header.randomFixed = (flags & 1) != 0;
    header.reloaded = (flags & 2) != 0;
    for (auto& keys : header.keys) {
      for (int16_t& key : keys) {
        const int32_t code = in.int32();
        // -1 is allowed besides the game's key codes.
        if (code < -1 || code >= KeyCodes::COUNT) return "a key binding out of range";
        key = static_cast<int16_t>(code);
      }
    }
    if (!header.reloaded) return std::nullopt;
    // Only a reload's header carries the state it kept.
    return readCarried(in, header.kept);
  }

  // As a reload's header and a start record both hold it.
  static std::optional<std::string> readCarried(Cursor& in, CarriedState& carried) {
    carried.x = in.real();
    carried.y = in.real();
    const int32_t hitPoints = in.int32();
    // Written as an int32 but kept as an int16.
    if (hitPoints < INT16_MIN || hitPoints > INT16_MAX) return "hit points out of range";
    carried.hitPoints = static_cast<int16_t>(hitPoints);
    carried.ammoInClip = static_cast<uint16_t>(in.count(UINT16_MAX));
    carried.ammoReserve = static_cast<uint16_t>(in.count(UINT16_MAX));
    carried.objectivesReached = in.int32();
    return std::nullopt;
  }

  std::optional<std::string> readStart(Cursor& in) {
    if (sawStart) return "a second start";
    sawStart = true;
    Replay::Start& start = replay.start;
    start.state = in.int32();
    start.viewportX = in.int32();
    start.viewportY = in.int32();
    if (std::optional<std::string> wrong = readCarried(in, start.player)) return wrong;
    start.idleHelpers = in.count(ReplayFormat::MAX_LIST);
    const uint32_t held = in.count(KeyCodes::COUNT);
    // Each byte names one key held; the loop stops once the cursor fails.
    for (uint32_t i = 0; i < held && in.ok(); ++i) start.keysHeld.set(in.byte());
    const uint32_t wanderers = in.count(ReplayFormat::MAX_LIST);
    for (uint32_t i = 0; i < wanderers && in.ok(); ++i) start.wanderCycles.push_back(in.count(UINT32_MAX));
    // The first frame toggles keys against those held at the start.
    previous.keys = start.keysHeld;
    return std::nullopt;
  }

  std::optional<std::string> readFrame(Cursor& in) {
    if (!sawStart) return "a frame before the start";
    const uint8_t changes = in.byte();
    // Fields whose bit is clear keep the previous frame's values, the loop time among them.
    Replay::Frame frame = previous;
    if (changes & ReplayFormat::LOOP_TIME) frame.loopTime = in.count(UINT32_MAX);
    if (changes & ReplayFormat::KEYS) {
      const uint32_t toggled = in.count(KeyCodes::COUNT);
      // Each byte flips one key: a press or a release.
      for (uint32_t i = 0; i < toggled && in.ok(); ++i) frame.keys.flip(in.byte());
    }
    if (changes & ReplayFormat::MOUSE) {
      // Zigzag deltas: from (100, 50), encoded 4 and 1 give +2 and -1, so (102, 49). The sum is
      // taken in 64 bits, so it is range-checked before narrowing.
      const int64_t x = frame.mouse.x + in.signedValue();
      const int64_t y = frame.mouse.y + in.signedValue();
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return "a mouse position out of range";
      frame.mouse = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    }
    if (changes & ReplayFormat::STICKS) {
      // Sticks are absolute floats, read by their bits, not deltas.
      for (float* axis : {&frame.sticks.leftX, &frame.sticks.leftY, &frame.sticks.rightX, &frame.sticks.rightY}) {
        *axis = in.real();
      }
    }
    frame.platformPause = (changes & ReplayFormat::PLATFORM_PAUSE) != 0;
    previous = frame;
    // A pause belongs to its own frame only: a REPEAT, or the next frame's delta, starts unpaused.
    previous.platformPause = false;
    return addFrames(frame, 1);
  }

  std::optional<std::string> repeatFrame(uint32_t count) {
    if (!sawStart) return "a frame before the start";
    // Copies the last frame (never paused) count times, count being at most MAX_FRAMES.
    return addFrames(previous, count);
  }

  std::optional<std::string> addFrames(const Replay::Frame& frame, uint32_t count) {
    // Written as a subtraction, so a large count cannot overflow; frames never exceed MAX_FRAMES,
    // so it never underflows.
    if (count > ReplayFormat::MAX_FRAMES - replay.frames.size()) return "more frames than a replay may hold";
    replay.frames.insert(replay.frames.end(), count, frame);
    return std::nullopt;
  }

  std::optional<std::string> readCheck(Cursor& in) {
    Replay::Check check;
    check.frame = in.count(ReplayFormat::MAX_FRAMES);
    Replay::StateHash& hash = check.hash;
    // Seven fixed32 values, in StateHash's field order.
    for (uint32_t* field : {&hash.positions, &hash.velocities, &hash.hitPoints, &hash.ammunition, &hash.botsAlive,
                            &hash.objectives, &hash.state}) {
      *field = in.fixed32();
    }
    // Frames must strictly increase: playback steps through the checks once, in order.
    if (!replay.checks.empty() && check.frame <= replay.checks.back().frame) return "state hashes out of order";
    if (replay.checks.size() >= ReplayFormat::MAX_FRAMES) return "too many state hashes";
    replay.checks.push_back(check);
    return std::nullopt;
  }

  Replay& replay;
  Replay::Frame previous;
  bool sawHeader = false;
  bool sawStart = false;
};

}  // namespace

std::optional<std::string> ReplayReader::read(const std::filesystem::path& path, Replay& replay) {
  std::string bytes;
  // MediaFile gives the reason, and the file is capped at MAX_FILE_BYTES.
  if (std::optional<std::string> why = MediaFile::read(path, bytes, ReplayFormat::MAX_FILE_BYTES)) {
    return "cannot be read: it " + *why;
  }
  return parse(bytes, replay);
}

std::optional<std::string> ReplayReader::parse(std::string_view bytes, Replay& replay) {
  // Cleared first, so nothing from an earlier replay survives; a failure leaves whatever was read
  // before it.
  replay = Replay{};
  if (bytes.size() > ReplayFormat::MAX_FILE_BYTES) return "too large for a replay";
  // The magic is checked before the preamble's length, so a short file that is not a replay says
  // so.
  if (bytes.size() < ReplayFormat::MAGIC.size() || bytes.substr(0, ReplayFormat::MAGIC.size()) != ReplayFormat::MAGIC) {
    return "not a replay";
  }
  if (bytes.size() < ReplayFormat::PREAMBLE_BYTES) return "truncated in its preamble";
  // The format number follows the magic as four little-endian bytes.
  const uint32_t format = littleEndian32(bytes.substr(ReplayFormat::MAGIC.size()));
  if (format != Replay::FORMAT) {
    return "replay format " + std::to_string(format) + ", this game plays format " + std::to_string(Replay::FORMAT);
  }
  RecordReader records(replay);
  size_t position = ReplayFormat::PREAMBLE_BYTES;
  while (position < bytes.size()) {
    const std::string where = " (block at byte " + std::to_string(position) + ")";
    // Each block is a four-byte length, the payload, then a four-byte FNV-1a checksum of the
    // payload.
    if (bytes.size() - position < 4) return "truncated" + where;
    const uint32_t length = littleEndian32(bytes.substr(position));
    if (length > ReplayFormat::MAX_BLOCK_BYTES) return "corrupted: a block too long" + where;
    // The payload and its checksum must fit after the length field; the check above keeps this
    // subtraction from going below zero.
    if (bytes.size() - position - 4 < static_cast<size_t>(length) + 4) return "truncated" + where;
    const std::string_view payload = bytes.substr(position + 4, length);
    if (ReplayFormat::fnv32(payload.data(), payload.size()) != littleEndian32(bytes.substr(position + 4 + length))) {
      return "corrupted: a block fails its checksum" + where;
    }
    if (std::optional<std::string> wrong = records.readBlock(payload)) return "corrupted: " + *wrong + where;
    // A block at byte 12 of length 20 has its payload at 16–35 and its checksum at 36–39, and the
    // next block starts at 40.
    position += 8 + static_cast<size_t>(length);
  }
  // END is not needed: a replay cut short by a crash still reads if it reached its start.
  if (!records.complete()) return "truncated before its first frame";
  return std::nullopt;
}
