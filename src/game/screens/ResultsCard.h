#pragma once

#include <cstdint>
#include <string>

#include "game/hud/TextLines.h"

class PlayContext;
class ProgressRecorder;

// While "Level complete" shows, a card under it tells how the level went: its time, the kills,
// the accuracy and the damage taken, "New best" beside each figure that beat the best before it
// (those lines in amber). The frame callbacks run it every frame, after the render lists are
// filled. The game and the recorder are not owned and outlive the card.
class ResultsCard {
 public:
  enum Line : int32_t { TIME, KILLS, ACCURACY, DAMAGE, LINES };
  // Game pixels: the panel, and the lines over it under "Level complete".
  static constexpr int32_t PANEL_X = 252, PANEL_Y = 280, PANEL_WIDTH = 520, PANEL_HEIGHT = 240;
  static constexpr int32_t TEXT_X = 296, FIRST_LINE_Y = 350, LINE_HEIGHT = 30, TEXT_WIDTH = 432;
  static constexpr size_t VALUE_COLUMN = 14;  // characters
  static constexpr size_t NEW_BEST_COLUMN = 28;
  static inline const std::wstring PANEL_IMAGE = L"textures/gui/overlays/vexmoor_results_card.png";
  static inline const std::wstring NEW_BEST = L"New best";

  ResultsCard(PlayContext& play, const ProgressRecorder& recorder);
  void update();
  const TextLines& getLines() const { return lines; }

 private:
  // The card's lines from the last level finished.
  void write();

  PlayContext& play;
  const ProgressRecorder& recorder;
  TextLines lines;
  bool shown = false;
  uint32_t panelId = 0;
  bool panelTried = false;  // the panel image is loaded at the first card; a missing one says so once
};
