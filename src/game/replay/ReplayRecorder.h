#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/replay/Replay.h"
#include "game/replay/ReplayWriter.h"
#include "platform/GamepadSticks.h"
#include "platform/KeyCodes.h"
#include "platform/MousePoint.h"
#include "script/ScriptRunJournal.h"

class BotFactory;
class Level;
class PlayContext;
class SettingsFile;
struct LevelData;

// Records every level played into its own replay file, from its load (or a designer's reload)
// to its end: the header when the level is about to be built, the start at its first frame, then
// each frame's input and timing as the input service polls it, each re-seed, each script run's
// outcome and a state hash every CHECK_INTERVAL frames, flushed at least once a second of play.
// Files go into the folder given (none: nothing is recorded) named "replay-<date>.vxr"; the
// oldest beyond KEPT are removed, while the copies the player saves ("saved-<date>.vxr") stay.
class ReplayRecorder : public ScriptRunJournal {
 public:
  static constexpr size_t KEPT = 20;
  static constexpr uint32_t FLUSH_INTERVAL = 1000;  // ms of the game's loop time between flushes
  static inline const std::wstring REPLAY_SAVED = L"Replay saved";

  // The session's pools (their random numbers, the helpers left) and settings (the keys) outlive
  // the recorder.
  ReplayRecorder(BotFactory& bots, const SettingsFile& settings) : bots(bots), settings(settings) {}
  ~ReplayRecorder() override = default;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Records into the folder, made if missing; an empty path records nothing.
  void setFolder(std::filesystem::path replayFolder);
  void setGameVersion(std::string version) { gameVersion = std::move(version); }

  // The level at the state manager's current index is about to be built from the data; the
  // replay of the level before it, if any, ends.
  void beginLevel(PlayContext& play, const LevelData& data, const std::wstring& levelFile, int32_t difficulty);
  // The level goes: its replay ends. What its player has is kept for a designer's reload.
  void endLevel(Level& level);
  // One poll of the input, as read (the game's key codes, game pixels).
  void poll(const std::array<bool, KeyCodes::COUNT>& keys, MousePoint mouse, GamepadSticks sticks);
  // The seconds a re-seed took from the clock, written down; returns the seed to use.
  uint32_t reseed(uint32_t clockSeconds);
  std::optional<Outcome> replayedRun() override { return std::nullopt; }
  void ranScript(const Outcome& outcome) override;
  // Copies the running level's replay, as far as it has come, to "saved-<date>.vxr"; the copy's
  // path, or empty (with one line) when there is none or it cannot be written.
  std::filesystem::path saveCopy();
  // Hands what has gathered to the file now.
  void flush() { writer.flush(); }
  // After a crash: writes what has gathered since the last flush as the file's last block and
  // prints the line prepared when the file was started, naming it and the command that plays
  // it. Only lseek, ftruncate and write are called: a signal handler may call it.
  void leaveAfterCrash() const;
  bool isRecording() const { return writer.isOpen(); }
  // The running level's replay file; empty when none is being written.
  const std::filesystem::path& currentFile() const { return file; }

  // The hash of every file the level is read from, its script included, in name order; a file
  // that cannot be read (a folder, a pipe, a file too large: refused as every reader refuses it)
  // counts by its name and as unreadable. Quiet: the readers name such a file.
  static uint64_t contentHash(const LevelData& data, uint32_t levelIndex);

 private:
  void writeStart();
  void endRecording();
  // The line a crash prints for the file now recorded; none when none is.
  void prepareCrashLine();
  void removeOldest();

  BotFactory& bots;
  const SettingsFile& settings;
  std::filesystem::path folder;
  std::filesystem::path file;
  std::string gameVersion;
  ReplayWriter writer;
  PlayContext* play = nullptr;  // the game whose level is recorded; set while a level is
  CarriedState lastKept;  // the player's state when the latest level went
  std::bitset<KeyCodes::COUNT> lastKeys;  // the latest poll's keys, recording or not
  bool started = false;  // the start is written
  uint32_t frames = 0;
  uint32_t lastLoopTotal = 0;  // the timer's total loop time at the latest poll, ms
  uint32_t lastFlush = 0;      // the same at the latest flush
  uint32_t platformPauses = 0;  // the game's count at the latest poll
  // Made before any crash, read by a signal handler: the bytes, and how many of them make the
  // line (0 while it is being written).
  std::array<char, 16 * 1024> crashLine{};
  std::atomic<size_t> crashLineLength{0};
};
