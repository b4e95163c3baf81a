#include "game/hud/LevelGuide.h"

#include <algorithm>
#include <cmath>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "game/hud/LevelBriefing.h"
#include "game/hud/GuideArrows.h"
#include "game/hud/ObjectiveWords.h"
#include "game/hud/Palette.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "graphics/OverlayImage.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "text/TextEntry.h"
#include "world/Level.h"
#include "script/TileEventScript.h"

namespace {
constexpr int32_t TITLE_Y = 150;      // screen pixels, the card's first line
constexpr int32_t OBJECTIVE_Y = 190;  // and its second
constexpr int32_t COMPLETE_Y = 300;
// The fonts' advance per character (DejaVu Sans Mono Bold: 0.6 of the height), to centre a line.
constexpr int32_t LARGE_ADVANCE = 18;  // pixels, the 30-pixel font
constexpr int32_t SMALL_ADVANCE = 12;  // pixels, the 20-pixel font
constexpr float HALF_MARKER = TileEventScript::MARKER_TILE_SIZE / 2.0f;
const std::wstring NOTHING;  // the text of a line not shown
}  // namespace

LevelGuide::LevelGuide(const SettingsFile& chosenSettings, LevelBriefing& levels)
    : settings(chosenSettings), loader(levels) {
  // Room for a level's name and objective: a level's first frame copies them without allocating.
  title.reserve(TextEntry::ROOM);
  objective.reserve(TextEntry::ROOM);
}

void LevelGuide::update(PlayContext& play) {
  if (!play.getText()->getTextGenerator()) return;
  showTitleCard(play);
  showLevelComplete(play);
  pointToMarker(play);
}

void LevelGuide::showTitleCard(PlayContext& play) {
  GameStateManager& states = *play.getStateManager();
  // A designer's reload carries on the level in play: its card does not show again.
  if (states.getLevelStarts() != levelsSeen) {
    levelsSeen = states.getLevelStarts();
    titleFrames = TITLE_CARD_FRAMES;
    // Copied into the room kept, never through a temporary string.
    title = states.getCurrentLevelName();
    ObjectiveWords::expand(loader.getObjectiveTexts().empty() ? NOTHING : loader.getObjectiveTexts().front(),
                           settings.values().keys, objective);
  }
  // The card shows over play only: a level reached by finishing the one before opens on its
  // objective screen, and the card waits for it to close.
  const bool shown = titleFrames > 0 && states.isGameInProgress();
  // A new level clears the invincibility the last one had: said as its play begins.
  if (shown && titleFrames == TITLE_CARD_FRAMES && loader.takeLostInvincibility()) {
    VexmoorTextGenerator::tellPlayer(play, VexmoorTextGenerator::VULNERABLE);
  }
  if (shown) --titleFrames;
  const int32_t alpha = std::min(255, 255 * titleFrames / TITLE_FADE_FRAMES);
  // References, not copies: a frame of the card copies no string.
  showCentred(play, TITLE_NAME, shown ? title : NOTHING, TITLE_Y, true, alpha);
  showCentred(play, OBJECTIVE_NAME, shown ? objective : NOTHING, OBJECTIVE_Y, false, alpha);
}

void LevelGuide::showLevelComplete(PlayContext& play) {
  const bool complete = play.getStateManager()->isLevelComplete();
  showCentred(play, COMPLETE_NAME, complete ? LEVEL_COMPLETE : NOTHING, COMPLETE_Y, true, 255);
}

void LevelGuide::showCentred(PlayContext& play, const std::wstring& name, const std::wstring& text, int32_t y, bool large,
                             int32_t alpha) {
  TextGenerator& generator = *play.getText()->getTextGenerator();
  if (text.empty()) {
    // Never made while nothing was shown: no entry for a game that never needs it.
    if (generator.hasNamedText(name) && !generator.getNamedText(name).empty()) {
      generator.setNamedTextContent(name, text);
    }
    return;
  }
  const int32_t advance = large ? LARGE_ADVANCE : SMALL_ADVANCE;
  const int32_t x = (play.getGraphics()->getScreenWidth() - advance * static_cast<int32_t>(text.size())) / 2;
  generator.placeNamedText(name, std::max(0, x), y);
  if (large) {
    generator.setNamedText(name, text, Palette::AMBER, alpha);
  } else {
    generator.setNamedTextSmall(name, text, Palette::PALE_GREY, alpha);
  }
  // Its alpha is the guide's to set: the fading of coloured texts leaves it alone.
  play.getText()->getTextEntry(static_cast<size_t>(generator.getNamedTextEntry(name))).fading = false;
}

void LevelGuide::pointToMarker(PlayContext& play) {
  GameStateManager& states = *play.getStateManager();
  GameGraphics* graphics = play.getGraphics();
  Level* level = states.getLevel();
  if (!graphics || !states.isGameInProgress() || !level) return;
  // Only a marker a level's script has placed is an objective.
  TileEventScript& events = level->getTileEvents();
  if (events.getEventCounter() < 1 || events.getEventCounter() > TileEventScript::EVENTS_PER_LEVEL) return;
  const Viewport& view = play.getViewport();
  const OverlayImage& marker = *events.getEventMarker();
  const auto viewLeft = static_cast<float>(view.getViewportX());
  const auto viewTop = static_cast<float>(view.getViewportY());
  const auto viewWidth = static_cast<float>(view.getViewportWidth());
  const auto viewHeight = static_cast<float>(view.getViewportHeight());
  const float markerX = static_cast<float>(marker.x) + HALF_MARKER;  // world pixels
  const float markerY = static_cast<float>(marker.y) + HALF_MARKER;
  const bool onScreen = markerX > viewLeft - HALF_MARKER && markerX < viewLeft + viewWidth + HALF_MARKER &&
                        markerY > viewTop - HALF_MARKER && markerY < viewTop + viewHeight + HALF_MARKER;
  if (onScreen && level->getWorld().isSeenThroughFog(markerX, markerY)) return;
  if (!loader.getGuideArrows().load(*graphics->getGUITextureManager())) return;
  const GuideArrows& arrows = loader.getGuideArrows();
  const SpriteProperties& player = level->getSprites().getPlayer().getProperties();
  const float offsetX = static_cast<float>(view.getViewportOffsetX()) - viewLeft;  // world to screen
  const float offsetY = static_cast<float>(view.getViewportOffsetY()) - viewTop;
  if (onScreen) {
    // Under the fog: beside the marker, on the side the player comes from, pointing at it.
    const float dx = markerX - player.x, dy = markerY - player.y;
    const float length = std::max(1.0f, std::hypot(dx, dy));
    const float back = HALF_MARKER + ARROW_SIZE / 2.0f;
    addArrow(play, arrows, markerX + offsetX - dx / length * back, markerY + offsetY - dy / length * back, dx, dy);
    return;
  }
  // From the player (held inside the arrow's band) towards the marker, to where that line meets
  // the band along the view's edge; view pixels.
  const float left = ARROW_MARGIN, right = std::max(left, viewWidth - ARROW_MARGIN);
  const float top = ARROW_MARGIN, bottom = std::max(top, viewHeight - ARROW_MARGIN);
  const float fromX = std::clamp(player.x - viewLeft, left, right);
  const float fromY = std::clamp(player.y - viewTop, top, bottom);
  const float dx = markerX - viewLeft - fromX;
  const float dy = markerY - viewTop - fromY;
  const float reachX = dx > 0.0f ? (right - fromX) / dx : dx < 0.0f ? (left - fromX) / dx : INFINITY;
  const float reachY = dy > 0.0f ? (bottom - fromY) / dy : dy < 0.0f ? (top - fromY) / dy : INFINITY;
  const float reach = std::min(reachX, reachY);
  addArrow(play, arrows, fromX + dx * reach + static_cast<float>(view.getViewportOffsetX()),
           fromY + dy * reach + static_cast<float>(view.getViewportOffsetY()), dx, dy);
}

void LevelGuide::addArrow(PlayContext& play, const GuideArrows& arrows, float x, float y, float dx, float dy) {
  play.getGraphics()->getGUIRenderList()->addRenderItem(arrows.pointing(dx, dy),
                                                        static_cast<int32_t>(std::lround(x)) - ARROW_SIZE / 2,
                                                        static_cast<int32_t>(std::lround(y)) - ARROW_SIZE / 2, 0, 255,
                                                        ARROW_SIZE, ARROW_SIZE, 0.0f);
}
