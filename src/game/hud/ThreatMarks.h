#pragma once

#include <array>
#include <cstdint>

class PlayContext;
class GuideArrows;
class SettingsFile;
class LevelBriefing;
class Level;

// Lets the player see what hunts them without lifting the fog: while an enemy chasing the player
// (or touching it) is hidden by the fog or outside the view, a small red arrow at the edge of the
// lit area round the player, or at the screen's edge when that comes first, points towards it. The
// enemy itself stays hidden. At most MAX_MARKS show, for the nearest enemies; they pulse, or stay
// steady with the settings' reduced flashes. The frame callbacks run it every frame, after the
// render lists are filled; the arrows are the loader's, loaded with each level (or at their first
// need when a level was built otherwise). The game and the settings are not owned and outlive the
// marks.
class ThreatMarks {
 public:
  static constexpr int32_t MAX_MARKS = 3;
  static constexpr int32_t MARK_SIZE = 32;        // pixels, the arrow image's side
  static constexpr int32_t SCREEN_MARGIN = 20;    // pixels from the screen's edge to a mark's centre
  static constexpr float TOUCH_DISTANCE = 48.0f;  // pixels between centres: an enemy touching the player
  static constexpr float LIT_STEP = 8.0f;         // pixels, how finely the lit area's edge is found
  static constexpr int32_t PULSE_FRAMES = 40;     // game frames from one pulse to the next
  static constexpr int32_t LOW_ALPHA = 120;       // the pulse's trough

  // The loader (the marks' images) is not owned and outlives the marks.
  ThreatMarks(PlayContext& play, const SettingsFile& settings, LevelBriefing& loader)
      : play(play), settings(settings), loader(loader) {}
  void update();

 private:
  struct Threat {
    float dx = 0.0f;  // world pixels from the player's centre to the enemy's
    float dy = 0.0f;
    float distance = 0.0f;
  };
  // Keeps the nearest hidden enemies after the player, nearest first; how many were found.
  int32_t findThreats(const Level& level);
  void keepNearest(const Threat& threat);
  void addMark(const Level& level, const GuideArrows& arrows, const Threat& threat, int32_t alpha);

  PlayContext& play;
  const SettingsFile& settings;
  LevelBriefing& loader;
  std::array<Threat, MAX_MARKS> nearest{};
  int32_t found = 0;
  float playerX = 0.0f;  // world pixels, the middle of the player's image this frame
  float playerY = 0.0f;
  uint32_t pulseFrame = 0;
};
