#pragma once

#include <cstdint>
#include <string>

#include "data/Colour.h"
#include "game/hud/TextLines.h"
#include "game/save/Progress.h"

class PlayContext;
class ProgressFile;
class SettingsFile;

// The Records screen, from the main menu: for each level of the level list, in playing order,
// one line with its name and its best time, kills, accuracy and damage taken at the difficulty the
// player has chosen (the Options screen changes it, and with it the table), as a table over the
// screen's backdrop. Written when the screen opens; what does not fit (levels past LINES - 2) is
// left out. The frame callbacks run it every frame. The game, the progress and the settings are
// not owned and outlive the screen.
class RecordsScreen {
 public:
  static constexpr int32_t LINES = 21;
  // Game pixels: the table's first line and its size.
  static constexpr int32_t TEXT_X = 122, FIRST_LINE_Y = 140, LINE_HEIGHT = 23, TEXT_WIDTH = 780;
  // Where each column starts, in characters.
  static constexpr size_t TIME_COLUMN = 21, KILLS_COLUMN = 31, ACCURACY_COLUMN = 38, DAMAGE_COLUMN = 52;
  static inline const wchar_t NOT_FINISHED[] = L"not finished yet";  // in the time column
  static inline const wchar_t RECORDS_AT[] = L"Best runs at ";        // and the difficulty's name

  RecordsScreen(PlayContext& play, const ProgressFile& progress, const SettingsFile& settings);
  void update();
  const TextLines& getLines() const { return lines; }

 private:
  void write();
  // The bests in their columns after the level's name (a figure the file lacks blank).
  static void writeBests(std::wstring& line, const Progress::Bests& bests);
  // The next line, or null when the table is full.
  std::wstring* nextLine(Colour colour);

  PlayContext& play;
  const ProgressFile& progress;
  const SettingsFile& settings;
  TextLines lines;
  int32_t written = 0;
  bool shown = false;
};
