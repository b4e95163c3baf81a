#pragma once

#include <cstdint>

#include "game/hud/ScreenArea.h"
#include "graphics/RenderItemSource.h"

class AnimatedSprite;
class PlayContext;
class SettingsFile;

// What play draws over the level and under the GUI, on the GUI list, while a level runs: a
// translucent backdrop behind the heads-up display's lines, sized to them, and below
// LOW_HIT_POINTS a red edge round the screen that pulses. While the player's sprite is beneath
// the display (its centre under the backdrop), the display and its backdrop fade to a third of
// their opacity. With the settings' reduced flashes the edge stays at its height instead of
// pulsing. The game and the settings are not owned and outlive the overlay.
class PlayOverlay : public RenderItemSource {
 public:
  PlayOverlay(PlayContext& play, const SettingsFile& settings) : play(play), settings(settings) {}

  static constexpr int32_t LOW_HIT_POINTS = 25;
  static constexpr int32_t HUD_ALPHA = 255;  // the display's lines, unfaded
  static constexpr int32_t FADE_DIVISOR = 3;
  static constexpr uint32_t BACKDROP_COLOUR = 0x0C1014;
  static constexpr int32_t BACKDROP_ALPHA = 150;
  static constexpr int32_t BACKDROP_PADDING = 6;  // pixels round the lines
  static constexpr uint32_t EDGE_COLOUR = 0xE01010;
  static constexpr int32_t EDGE_BANDS = 4;       // nested frames, fainter inwards
  static constexpr int32_t EDGE_BAND_WIDTH = 6;  // pixels
  static constexpr int32_t EDGE_ALPHA = 170;     // the outer band at the pulse's height
  static constexpr int32_t PULSE_FRAMES = 48;    // game frames from one pulse to the next

  // Also sets the alpha of the display's lines (the hit points take hudAlpha() when they are set).
  void addRenderItems(RenderList& worldList, RenderList& guiList) override;
  // Where the display's backdrop is: round its lines, BACKDROP_PADDING wide; empty before they show.
  static ScreenArea hudBackdrop(PlayContext& play);
  // The alpha the display's lines are drawn at this frame.
  int32_t hudAlpha() const { return faded ? HUD_ALPHA / FADE_DIVISOR : HUD_ALPHA; }

 private:
  void addHudBackdrop(RenderList& list, const AnimatedSprite& player);
  void addRedEdge(RenderList& list, const AnimatedSprite& player);

  PlayContext& play;
  const SettingsFile& settings;

  bool faded = false;
  uint32_t pulseFrame = 0;  // frames drawn in play with the edge showing
};
