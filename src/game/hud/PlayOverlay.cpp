/*
 * Draws over the level on the GUI list on each frame a level runs. addRenderItems clears the fade,
 * then adds the HUD backdrop, which decides faded and sets the alpha of the bots and ammunition
 * lines. Below the hit-point threshold it also adds the red edge. hudBackdrop measures the
 * display's lines through the graphics and joins their boxes, so the backdrop fits what the lines
 * hold this frame. pulseFrame advances only on frames that show the edge.
 */
#include "game/hud/PlayOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/PlayContext.h"
#include "game/hud/HitPointDisplay.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "graphics/Viewport.h"
#include "gui/GameState.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

namespace {
// One untextured rectangle in a single colour at the given alpha, in screen pixels.
void addSolid(RenderList& list, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, int32_t alpha) {
  RenderItem item;
  item.textureId = RenderItem::SOLID;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.tint = colour;
  item.alpha = alpha;
  list.addRenderItem(item);
}

// The centre of the player's sprite as drawn, as an area one pixel square; empty without a look.
ScreenArea playerCentreOnScreen(const AnimatedSprite& player, const Viewport& viewport) {
  const AnimatedSpriteType* look = player.getSpriteType();
  if (!look) return {};
  // World position, rounded, minus the view's scroll, plus its screen offset, plus half the image.
  // For example, x 500.4 with the view scrolled to 320, offset 0 and a 32-pixel image gives 500 -
  // 320 + 0 + 16 = 196.
  const auto x = static_cast<int32_t>(std::lround(player.getProperties().x)) - viewport.getViewportX() +
                 viewport.getViewportOffsetX() + look->getTextureWidth() / 2;
  const auto y = static_cast<int32_t>(std::lround(player.getProperties().y)) - viewport.getViewportY() +
                 viewport.getViewportOffsetY() + look->getTextureHeight() / 2;
  return {x, y, x + 1, y + 1};
}
}  // namespace

void PlayOverlay::addRenderItems(RenderList&, RenderList& guiList) {
  // Cleared first, so hudAlpha() reads unfaded on any frame that returns early or draws no
  // backdrop.
  faded = false;
  const Level* level = play.getLevel();
  if (play.getCurrentState() != GS_GAME_IN_PROGRESS || !play.getGraphics() || !level) return;
  const AnimatedSprite& player = level->getSprites().getPlayer();
  addHudBackdrop(guiList, player);
  addRedEdge(guiList, player);
}

ScreenArea PlayOverlay::hudBackdrop(PlayContext& play) {
  auto* generator = dynamic_cast<VexmoorTextGenerator*>(play.getText()->getTextGenerator());
  if (!generator || !play.getGraphics()) return {};
  GameText& text = *play.getText();
  const int64_t lines[] = {generator->getNamedTextEntry(HitPointDisplay::NAME),
                           static_cast<int64_t>(generator->getBotsEntry()),
                           static_cast<int64_t>(generator->getAmmoEntry())};
  ScreenArea backdrop;
  // Each line's box is its entry's position plus its measured size.
  for (const int64_t line : lines) {
    if (line < 0) continue;  // the hit points, before their text is placed
    const TextEntry& entry = text.getTextEntry(static_cast<size_t>(line));
    const GameGraphics::TextSize size = play.getGraphics()->measureText(entry);
    backdrop = backdrop.joined({entry.x, entry.y, entry.x + size.width, entry.y + size.height});
  }
  // If no line was measured, the area is empty and no backdrop is drawn. Padding goes only round a
  // real box.
  if (backdrop.empty()) return {};
  return {backdrop.left - BACKDROP_PADDING, backdrop.top - BACKDROP_PADDING, backdrop.right + BACKDROP_PADDING,
          backdrop.bottom + BACKDROP_PADDING};
}

void PlayOverlay::addHudBackdrop(RenderList& list, const AnimatedSprite& player) {
  auto* generator = dynamic_cast<VexmoorTextGenerator*>(play.getText()->getTextGenerator());
  const ScreenArea backdrop = hudBackdrop(play);
  if (backdrop.empty()) return;
  GameText& text = *play.getText();
  // Only the sprite's centre pixel counts. A sprite partly under the backdrop, with its centre
  // outside, leaves everything unfaded.
  faded = backdrop.overlaps(playerCentreOnScreen(player, play.getViewport()));
  text.getTextEntry(generator->getBotsEntry()).alpha = hudAlpha();
  text.getTextEntry(generator->getAmmoEntry()).alpha = hudAlpha();
  // Faded, the backdrop drops from 150 to 150 / 3 = 50 and the lines from 255 to 85.
  addSolid(list, backdrop.left, backdrop.top, backdrop.right - backdrop.left,
           backdrop.bottom - backdrop.top, BACKDROP_COLOUR, faded ? BACKDROP_ALPHA / FADE_DIVISOR : BACKDROP_ALPHA);
}

void PlayOverlay::addRedEdge(RenderList& list, const AnimatedSprite& player) {
  // At or above the threshold the edge is off and the pulse restarts. Each new spell of low hit
  // points then begins at the pulse's height, since cos 0 = 1.
  if (player.getProperties().hitPoints >= LOW_HIT_POINTS) {
    pulseFrame = 0;
    return;
  }
  // From its height down to two fifths of it and back.
  const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(pulseFrame % PULSE_FRAMES) /
                      static_cast<float>(PULSE_FRAMES);
  // With 48 frames a period, frame 0 gives 0.7 + 0.3 = 1.0 and frame 24 (phase pi) gives 0.4.
  // Reduced flashes hold 1.0.
  const float pulse = settings.values().reduceFlashes ? 1.0f : 0.7f + 0.3f * std::cos(phase);
  ++pulseFrame;
  const GameGraphics& graphics = *play.getGraphics();
  const int32_t width = graphics.getScreenWidth();
  const int32_t height = graphics.getScreenHeight();
  constexpr int32_t BAND = EDGE_BAND_WIDTH;
  for (int32_t band = 0; band < EDGE_BANDS; ++band) {
    // Outermost band first. With the pulse at 1, band 0 gets 170 * 4 / 4 = 170 and band 3 gets 170
    // / 4 = 42.5, which rounds to 43.
    const auto alpha = static_cast<int32_t>(std::lround(static_cast<float>(EDGE_ALPHA * (EDGE_BANDS - band)) * pulse /
                                                        static_cast<float>(EDGE_BANDS)));
    const int32_t inset = band * BAND;
    const int32_t across = width - 2 * inset;
    // The side strips start below the top strip and end above the bottom one, so the corner pixels
    // are drawn once, not twice.
    const int32_t down = height - 2 * inset - 2 * BAND;
    addSolid(list, inset, inset, across, BAND, EDGE_COLOUR, alpha);
    addSolid(list, inset, height - inset - BAND, across, BAND, EDGE_COLOUR, alpha);
    addSolid(list, inset, inset + BAND, BAND, down, EDGE_COLOUR, alpha);
    addSolid(list, width - inset - BAND, inset + BAND, BAND, down, EDGE_COLOUR, alpha);
  }
}
