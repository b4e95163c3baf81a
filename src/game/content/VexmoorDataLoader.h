#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/GameConfiguration.h"
#include "app/LevelLoader.h"
#include "game/content/LevelBuilder.h"
#include "game/hud/GuideArrows.h"
#include "game/hud/LevelBriefing.h"

class GameGraphics;
class Level;
class VexmoorSession;
class Viewport;

// Builds Vexmoor from its data files (the platform is built before, by the entry point): the
// game's texts and view, the level list, the GUI screens and each level's contents. Each file is parsed into its plain data first (data/), then the
// runtime objects are built from that (the GUI and level builders). The session whose pools the
// levels' bots come from outlives the loader.
class VexmoorDataLoader : public LevelLoader, public LevelBriefing {
 public:
  explicit VexmoorDataLoader(VexmoorSession& session);

  // What the parsed game configuration says beyond the platform (which the entry point has built
  // from it): the colours, the viewport, the game's texts and the chat lines.
  void loadGame(PlayContext& play, const GameConfiguration& configuration);
  void loadGUI(PlayContext& play, std::wstring initFileName);
  // A level's tiles, fog, player, bots and event tile; installs the game's contact rules and runs
  // the level's tile-event script once. Missing files leave those parts of the level empty.
  std::unique_ptr<Level> loadWorld(PlayContext& play, uint32_t index, const std::wstring& levelInitFileName) override;
  void unloadWorld(Level& level) override;
  // Whether the level last unloaded had an invincible player.
  bool takeLostInvincibility() override { return std::exchange(invincibilityLost, false); }

  void loadLevelList(PlayContext& play, std::wstring levelListFileName);
  // What the last level loaded says its objectives are, and how many level loads there have been.
  const std::vector<std::wstring>& getObjectiveTexts() const override { return objectiveTexts; }
  uint32_t getLevelsLoaded() const { return levelsLoaded; }
  // The level guide's arrow images, loaded with the first level.
  GuideArrows& getGuideArrows() override { return guideArrows; }
  GuideArrows& getThreatArrows() override { return threatArrows; }
  // The files the last level loaded was read from (its script aside).
  const std::vector<std::wstring>& getSourceFiles() const { return sourceFiles; }

  static void loadColors(GameGraphics& graphics, const GameConfiguration& configuration);
  static void loadViewport(Viewport& viewport, const GameConfiguration& configuration);

  // Whether the game configuration exists and has a usable screen size; one line on stderr
  // naming the file when not.
  static bool checkGameConfiguration(const std::wstring& initFileName);

 private:
  VexmoorSession& session;
  LevelBuilder levelBuilder;
  GuideArrows guideArrows;
  GuideArrows threatArrows{GuideArrows::THREAT_MARKS};
  std::vector<std::wstring> objectiveTexts;
  std::vector<std::wstring> sourceFiles;
  uint32_t levelsLoaded = 0;
  bool invincibilityLost = false;
};
