#pragma once

#include <cstdint>
#include <string>

#include "data/LevelData.h"
#include "data/ScreenData.h"
#include "data/ContentReport.h"

class ReachabilityMap;

// Reads the whole content of the working directory as the game reads it, with the game's own
// parsers, script sandbox and wall geometry, and reports every problem it finds to the report
// (docs/levels.md lists the checks). Opens no window and plays no sound.
class ContentChecker {
 public:
  explicit ContentChecker(ContentReport& report) : report(report) {}

  void checkAll();

 private:
  void checkConfiguration();
  // The GUI files; returns where the objective screen shows the scripts' images.
  ImagePlacement checkGui();
  void checkScreen(const ScreenData& screen);
  void checkLevels(const ImagePlacement& objective);
  void checkLevel(uint32_t index, const LevelData& level, const ImagePlacement& objective);
  // Whether the layer has tiles: a side of 0 is an error here, one that cannot be read has been said.
  bool checkLayerSize(const LevelData& level);
  void checkGrid(const TiledLayerData& layer);
  // The images a Tiled map's tilesets name, at the lines of their image elements.
  void checkMapTiles(const LevelData& level);
  void checkTileSet(const TiledLayerData& layer);
  // Whether the player's start can be stood on (or the walk is not known).
  bool checkPlayer(const LevelData& level, const ReachabilityMap* walk);
  void checkBots(const LevelData& level);
  void checkEndScreen(const GuiData& gui);
  // The level's script, run as the game runs it, with the markers its map places. The player must
  // be able to stand on every marker: its image's centre on the marker's square.
  void checkScript(uint32_t index, const LevelData& level, const ReachabilityMap* walk, const ImagePlacement& objective);
  void checkSounds(const std::wstring& waveBank, const std::wstring& cueTable);
  // An image a data file names at the line: it must load and be width x height pixels. An empty
  // path at line 0 has been reported by its parser (a key the file lacks).
  void checkImage(const std::wstring& dataFile, uint32_t line, const std::wstring& imagePath, int32_t width,
                  int32_t height);

  ContentReport& report;
};
