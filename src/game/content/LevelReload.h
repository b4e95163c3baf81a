#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class BotFactory;
class PlayContext;
class VexmoorDataLoader;

// The level designer's reload. F5 reloads the running level from disk, keeping the player's
// position, hit points and ammunition, the helpers left to summon and the objectives reached;
// with watching on, a save of any
// file the level was read from (its script included) does the same, looked for about once a
// second. Files that no longer make a level keep the running one, which plays on, and print the
// checker's lines ("file:line: error: message") on stderr.
class LevelReload {
 public:
  static constexpr uint32_t WATCH_INTERVAL = 1000;  // ms between looks at the files

  // The game, the loader and the pools outlive it.
  LevelReload(PlayContext& play, const VexmoorDataLoader& loader, BotFactory& bots) : play(play), loader(loader), bots(bots) {}

  void setWatching(bool on) { watching = on; }
  // Once a frame, while the input is read: whether the level is to be reloaded now (F5, or a
  // changed file). The reload itself waits for the frame's command step.
  bool isDue();
  // Whether the level was reloaded.
  bool reload();

 private:
  // The running level's files and their times now; taken after each load, so a look allocates nothing.
  void takeFiles();
  bool filesChanged();

  PlayContext& play;
  const VexmoorDataLoader& loader;
  BotFactory& bots;
  bool watching = false;
  uint32_t lastLook = 0;  // ms of the game's loop time
  uint32_t filesOfLoad = 0;  // the loader's level count when the files were taken
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::file_time_type> times;
};
