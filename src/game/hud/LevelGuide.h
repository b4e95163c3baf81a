#pragma once

#include <cstdint>
#include <string>

class Game;
class GuideArrows;
class SettingsFile;

// Tells a player where to go, without hiding the level: at each level start a title card (the
// level's name and its first objective) over play for a few seconds; while the next marker is
// off screen an arrow at the edge of the view, on the line from the player to the marker and
// pointing along it (the direction only: the fog still hides the way); while it is on screen but
// still under fog the player has not cleared, the arrow beside it, pointing at it; "Level
// complete" while a finished level holds before the next one loads. The frame callbacks run it
// every frame, after the render lists are filled.
class LevelGuide {
 public:
  static constexpr int32_t TITLE_CARD_FRAMES = 300;  // five seconds at 60 frames a second
  static constexpr int32_t TITLE_FADE_FRAMES = 60;   // the card's last second fades out
  static constexpr int32_t ARROW_SIZE = 40;          // pixels, the arrow image's side
  static constexpr int32_t ARROW_MARGIN = 30;        // pixels from the view's edge to the arrow's centre
  static inline const std::wstring LEVEL_COMPLETE = L"Level complete";
  static inline const std::wstring TITLE_NAME = L"levelTitle";
  static inline const std::wstring OBJECTIVE_NAME = L"levelObjective";
  static inline const std::wstring COMPLETE_NAME = L"levelComplete";

  // The settings (the keys an objective names) are not owned and outlive the guide.
  explicit LevelGuide(const SettingsFile& settings);
  void update(Game& game);

 private:
  void showTitleCard(Game& game);
  void showLevelComplete(Game& game);
  void pointToMarker(Game& game);
  // The arrow centred at (x, y), screen pixels, pointing along (dx, dy).
  static void addArrow(Game& game, const GuideArrows& arrows, float x, float y, float dx, float dy);
  // A line of text centred across the screen at that height; empty text hides it.
  static void showCentred(Game& game, const std::wstring& name, const std::wstring& text, int32_t y,
                          bool large, int32_t alpha);

  const SettingsFile& settings;
  uint32_t levelsSeen = 0;  // the state manager's count of level starts when the last card started
  int32_t titleFrames = 0;  // frames of play the card still shows
  std::wstring title;       // the running level's name and first objective, kept for the card
  std::wstring objective;
};
