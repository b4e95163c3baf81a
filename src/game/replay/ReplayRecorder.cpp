/*
 * Records each played level into its own replay file and keeps the folder to a bounded number of
 * recordings. beginLevel ends any earlier recording, opens a fresh dated file and writes the
 * header. The first poll with a level writes the start record; each poll after that adds a frame,
 * with a state check every CHECK_INTERVAL frames and periodic flushes. endLevel or the next
 * beginLevel closes the file. A crash line naming the file is prepared whenever the file changes,
 * so a signal handler only has to copy bytes out.
 */
#include "game/replay/ReplayRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/LevelData.h"
#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"
#include "game/bots/RoamingBot.h"
#include "game/bots/BotFactory.h"
#include "game/save/SettingsFile.h"
#include "game/save/DatedName.h"
#include "game/replay/LevelStateHash.h"
#include "game/replay/ReplayFormat.h"
#include "platform/GameTimer.h"
#include "sprites/SpriteKind.h"
#include "world/Level.h"

namespace {
constexpr const char* RECORDING_PREFIX = "replay-";
constexpr const char* SAVED_PREFIX = "saved-";
constexpr const char* EXTENSION = ".vxr";

// Each byte is XORed in and then multiplied, wrapping mod 2^64; the running hash is passed in, so
// several strings can be chained into one hash.
uint64_t fnv64(const std::string& bytes, uint64_t hash) {
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// A dated name not yet taken in the folder: two levels may start within one millisecond.
std::filesystem::path freshName(const std::filesystem::path& folder, const char* prefix) {
  const std::string dated = datedName(prefix, "");
  std::filesystem::path path = folder / (dated + EXTENSION);
  std::error_code error;
  // The first candidate has no number; a clash tries "-2", "-3" and so on. An error from exists
  // counts as not taken.
  for (int n = 2; std::filesystem::exists(path, error); ++n) path = folder / (dated + "-" + std::to_string(n) + EXTENSION);
  return path;
}

// Only these two kinds are cast to RoamingBot in writeStart, so this test guards that cast.
bool isRoaming(const Bot& bot) {
  return bot.getKind() == SpriteKind::RANDOM_FLOATING_BOT || bot.getKind() == SpriteKind::STEALTH_BOT;
}
}  // namespace

void ReplayRecorder::setFolder(std::filesystem::path replayFolder) {
  folder = std::move(replayFolder);
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::problem(folder.string(), "the replays' folder cannot be made; no replay is recorded: " + error.message());
    // An empty folder is what beginLevel and saveCopy test to record and save nothing.
    folder.clear();
  }
}

uint64_t ReplayRecorder::contentHash(const LevelData& data, uint32_t levelIndex) {
  std::vector<std::string> files;
  for (const std::wstring& source : data.sourceFiles()) files.push_back(WideText::narrow(source));
  files.push_back(data.scriptFile.empty() ? Level::defaultScriptFile(levelIndex) : WideText::narrow(data.scriptFile));
  // Sorting makes the hash independent of the order the level lists its files in.
  std::sort(files.begin(), files.end());
  uint64_t hash = 14695981039346656037ull;
  std::string bytes;
  for (const std::string& name : files) {
    // The readers have named a file they could not read; the level is built without it, and so
    // is any level played back from this recording: its hash says so, not its name alone.
    const bool readable = !MediaFile::read(name, bytes);
    // The name's own bytes and the content's length keep two files' contents from running together.
    std::string label = name;
    if (readable) {
      label += ':';
      label += std::to_string(bytes.size());
      label += ':';
    } else {
      label += ":unreadable:";
    }
    // The label goes in before the content, so "a" with content "bc" and "ab" with content "c"
    // hash differently.
    hash = fnv64(bytes, fnv64(label, hash));
  }
  return hash;
}

void ReplayRecorder::beginLevel(PlayContext& playing, const LevelData& data, const std::wstring& levelFile,
                                int32_t difficulty) {
  // Any replay still open gets its end record here, before a new file is chosen; this happens even
  // when nothing new will be recorded.
  endRecording();
  if (folder.empty()) return;
  file = freshName(folder, RECORDING_PREFIX);
  if (!writer.open(file)) {
    file.clear();
    // play stays null (endRecording cleared it), so poll records nothing for this level.
    return;
  }
  play = &playing;
  const GameStateManager& states = *playing.getStateManager();
  const RandomSource& random = bots.getRandom();
  Replay::Header header;
  header.gameVersion = gameVersion;
  header.levelIndex = states.getCurrentLevel();
  header.contentHash = contentHash(data, header.levelIndex);
  header.levelFile = WideText::narrow(levelFile);
  header.difficulty = difficulty;
  header.randomState = random.getState();
  header.randomFixed = random.isFixed();
  // A designer's reload builds the level anew in the state it was in; a level load passes
  // through the loading state.
  header.reloaded = !states.isLoadingLevel();
  // Only a reload carries the state kept by endLevel; a fresh load starts the player from the
  // level data.
  if (header.reloaded) header.kept = lastKept;
  const KeyBindings& keys = settings.values().keys;
  // The file's layout is fixed: a new bindable action needs a new replay format.
  static_assert(Replay::ACTIONS == KeyBindings::ACTION_COUNT);
  for (size_t action = 0; action < Replay::ACTIONS; ++action) {
    const KeyBindings::Keys& bound = keys.keysOf(static_cast<KeyBindings::Action>(action));
    for (size_t i = 0; i < Replay::KEYS_PER_ACTION; ++i) header.keys[action][i] = static_cast<int16_t>(bound[i]);
  }
  writer.header(header);
  // The header reaches the disk before the level runs, so even an early crash leaves a readable
  // file.
  writer.flush();
  // Must come after file is set, or the crash line would name no file.
  prepareCrashLine();
  // The start record waits for the first poll, when the level exists and its viewport and bots can
  // be read.
  started = false;
  frames = 0;
  // Runs after the new file exists, so the new file counts among the KEPT that stay.
  removeOldest();
}

void ReplayRecorder::endLevel(Level& level) {
  // Read before endRecording, while the level is still whole, for a reload's header to use.
  lastKept = level.carried();
  endRecording();
}

void ReplayRecorder::endRecording() {
  writer.close();
  file.clear();
  prepareCrashLine();
  play = nullptr;
}

void ReplayRecorder::prepareCrashLine() {
  // Zero first: a signal arriving mid-copy sees no line rather than a half-written one.
  crashLineLength.store(0);
  if (file.empty()) return;
  // Quoted for the shell, a quote in the path included.
  std::string quoted;
  // Each quote becomes '\'' (close, escaped quote, reopen); the path a'b prints as 'a'\''b'.
  for (char c : file.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  const std::string line =
      "vexmoor: crashed; the replay is in " + file.string() + ": vexmoor --replay '" + quoted + "'\n";
  // A line longer than the buffer is cut at its size.
  const size_t length = std::min(line.size(), crashLine.size());
  std::copy_n(line.begin(), length, crashLine.begin());
  crashLineLength.store(length);
}

void ReplayRecorder::leaveAfterCrash() const {
  const size_t length = crashLineLength.load();
  if (length == 0) return;
  // Pending records go to the file before the line names it; the result of write is ignored, since
  // a signal handler has no way to recover.
  writer.writePendingAfterCrash();
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, crashLine.data(), length);
}

void ReplayRecorder::writeStart() {
  Replay::Start start;
  start.state = play->getCurrentState();
  start.viewportX = play->getViewport().getViewportX();
  start.viewportY = play->getViewport().getViewportY();
  Level& level = *play->getLevel();
  start.player = level.carried();
  start.idleHelpers = static_cast<uint32_t>(bots.helperPoolSize());
  // Keys held before the first frame come from the previous poll, so the writer diffs the first
  // frame against them and records only what toggled.
  start.keysHeld = lastKeys;
  for (const Bot* bot : level.getSprites().getBots()) {
    // The cycles are listed in the sprite list's order; playback can only match them up by that
    // same order.
    if (isRoaming(*bot)) start.wanderCycles.push_back(static_cast<const RoamingBot*>(bot)->getCyclesRemaining());
  }
  writer.start(start);
  // Both totals start now, so the first frame's loop time and the first flush interval are
  // measured from the start record.
  lastLoopTotal = lastFlush = play->getTimer()->getTotalLoopTime();
  platformPauses = play->getStateManager()->getPlatformPauses();
  started = true;
}

void ReplayRecorder::poll(const std::array<bool, KeyCodes::COUNT>& keys, MousePoint mouse, GamepadSticks sticks) {
  if (writer.isOpen() && play && play->getLevel()) {
    if (!started) writeStart();
    Replay::Frame frame;
    for (size_t key = 0; key < keys.size(); ++key) frame.keys[key] = keys[key];
    frame.mouse = mouse;
    frame.sticks = sticks;
    const uint32_t loopTotal = play->getTimer()->getTotalLoopTime();
    // Unsigned subtraction stays correct across a wrap of the timer's total.
    frame.loopTime = loopTotal - lastLoopTotal;
    lastLoopTotal = loopTotal;
    // The flag is set when the state manager's pause count has moved since the previous poll,
    // however many times it moved.
    frame.platformPause = play->getStateManager()->getPlatformPauses() != platformPauses;
    platformPauses = play->getStateManager()->getPlatformPauses();
    // The check goes in before the frame it is numbered by, starting at frame 0, and hashes the
    // state as this poll finds it.
    if (frames % Replay::CHECK_INTERVAL == 0) writer.check({frames, LevelStateHash::of(*play)});
    writer.frame(frame);
    ++frames;
    // frames has already been counted up, so a flush also falls just after every CHECK_INTERVAL-th
    // frame, as well as after FLUSH_INTERVAL ms of loop time.
    if (loopTotal - lastFlush >= FLUSH_INTERVAL || frames % Replay::CHECK_INTERVAL == 0) {
      writer.flush();
      lastFlush = loopTotal;
    }
  }
  // This is kept even when nothing is recorded, so the next level's start knows which keys were
  // already down.
  for (size_t key = 0; key < keys.size(); ++key) lastKeys[key] = keys[key];
}

uint32_t ReplayRecorder::reseed(uint32_t clockSeconds) {
  // The value passes through unchanged; it is only written down.
  if (writer.isOpen()) writer.seed(clockSeconds);
  return clockSeconds;
}

void ReplayRecorder::ranScript(const Outcome& outcome) {
  if (writer.isOpen()) writer.scriptRun(outcome);
}

std::filesystem::path ReplayRecorder::saveCopy() {
  // A game that records nothing (a replay playing back) has nothing to say either.
  if (folder.empty()) return {};
  if (!writer.isOpen()) {
    Log::problem("replay", "no level is being recorded; nothing saved");
    return {};
  }
  // Flushing first puts everything gathered so far into the copy. The copy has no end record,
  // since the original is still open.
  writer.flush();
  const std::filesystem::path copy = freshName(folder, SAVED_PREFIX);
  std::error_code error;
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    Log::problem(copy.string(), "the replay cannot be saved: " + error.message());
    return {};
  }
  return copy;
}

void ReplayRecorder::removeOldest() {
  std::vector<std::filesystem::path> recorded;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(RECORDING_PREFIX) && name.ends_with(EXTENSION)) recorded.push_back(entry.path());
  }
  // Example with KEPT 20: 23 recordings remove the first 3 in sorted order; i runs 0 to 2 while
  // i+20 < 23. Saved copies never match the prefix.
  if (recorded.size() <= KEPT) return;
  // The dated names sort as their dates.
  std::sort(recorded.begin(), recorded.end());
  for (size_t i = 0; i + KEPT < recorded.size(); ++i) std::filesystem::remove(recorded[i], error);
}
