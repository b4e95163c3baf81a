#pragma once

#include <cstdint>
#include <string>

class PlayContext;
class GuideArrows;
class SettingsFile;
class LevelBriefing;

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
  // The loader (the level's objectives, the arrows' images) is not owned and outlives the guide.
  LevelGuide(const SettingsFile& settings, LevelBriefing& loader);
  void update(PlayContext& play);

 private:
  void showTitleCard(PlayContext& play);
  void showLevelComplete(PlayContext& play);
  void pointToMarker(PlayContext& play);
  // The arrow centred at (x, y), screen pixels, pointing along (dx, dy).
  static void addArrow(PlayContext& play, const GuideArrows& arrows, float x, float y, float dx, float dy);
  // A line of text centred across the screen at that height; empty text hides it.
  static void showCentred(PlayContext& play, const std::wstring& name, const std::wstring& text, int32_t y,
                          bool large, int32_t alpha);

  const SettingsFile& settings;
  LevelBriefing& loader;
  uint32_t levelsSeen = 0;  // the state manager's count of level starts when the last card started
  int32_t titleFrames = 0;  // frames of play the card still shows
  std::wstring title;       // the running level's name and first objective, kept for the card
  std::wstring objective;
};
