#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PlayContext;
class Level;

// Builds a level from its configuration file, for the state manager; the game's own data loader
// implements it. Missing files leave those parts of the level empty.
class LevelLoader {
 public:
  virtual ~LevelLoader() = default;
  // The level at that index of the level list, ready but for its tile bodies.
  virtual std::unique_ptr<Level> loadWorld(PlayContext& play, uint32_t index, const std::wstring& levelInitFileName) = 0;
  // Right before the level is destroyed: the game takes back what it keeps beyond the level (the
  // bots still in play).
  virtual void unloadWorld(Level& level) = 0;
};
