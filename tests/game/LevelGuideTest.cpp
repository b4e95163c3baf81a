#include "game/hud/LevelGuide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "graphics/OverlayImage.h"
#include "graphics/SdlGraphics.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "support/DiagnosticsCapture.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"
#include "world/TileEventScript.h"

namespace {

constexpr uint32_t ARROW_AMBER = 0xFFE8C068;  // the arrow image's fill
constexpr int ARROW_TOLERANCE = 10;

// The middle of the arrow's pixels on screen; none when no pixel has its colour.
std::optional<std::pair<double, double>> arrowCentre(const Pixels& screen) {
  double sumX = 0.0, sumY = 0.0;
  int count = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (!Pixels::near(screen.at(x, y), ARROW_AMBER, ARROW_TOLERANCE)) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  if (count < 20) return std::nullopt;
  return std::make_pair(sumX / count, sumY / count);
}

// The octant (0 east, counting clockwise on screen) of a direction, y down.
int octantOf(double dx, double dy) {
  const double eighth = std::acos(-1.0) / 4.0;
  return (static_cast<int>(std::lround(std::atan2(dy, dx) / eighth)) + 8) % 8;
}

// A running open level with the player in the middle of the view and the first objective of a
// shipped script, so that its marker is the next one.
struct GuideArrow : testing::Test {
  GuideArrow() {
    env.startControlledLevel();
    env.state().getTileEvents()->runScript(GameStateManager::getTileEventScriptName(0));
  }
  void placeMarker(int32_t x, int32_t y) {
    OverlayImage& marker = *env.state().getTileEvents()->getEventMarker();
    marker.x = x;
    marker.y = y;
  }
  TestEnvironment env{TestEnvironment::botPlay()};
};

TEST_F(GuideArrow, PointsFromTheEdgeOfTheViewTowardsAnOffScreenMarkerInEachOctant) {
  const double viewCentreX = 320.0, viewCentreY = 240.0;  // the 640 x 480 view
  for (int octant = 0; octant < 8; ++octant) {
    const double angle = octant * std::acos(-1.0) / 4.0 + 0.1;  // a little off the octant's middle
    // Far outside the view, in world pixels from the player at (1000, 1000).
    placeMarker(1000 + static_cast<int32_t>(std::lround(900.0 * std::cos(angle))),
                1000 + static_cast<int32_t>(std::lround(900.0 * std::sin(angle))));
    env.step();
    const auto centre = arrowCentre(env.screen());
    ASSERT_TRUE(centre.has_value()) << "octant " << octant;
    const double dx = centre->first - viewCentreX, dy = centre->second - viewCentreY;
    EXPECT_EQ(octantOf(dx, dy), octant);
    // At the edge of the view, not over the player.
    EXPECT_GT(std::max(std::fabs(dx) / viewCentreX, std::fabs(dy) / viewCentreY), 0.75) << "octant " << octant;
  }
}

TEST_F(GuideArrow, StandsOnTheLineFromThePlayerWhereTheViewCannotCentreIt) {
  // The player near the view's top-left corner, as at a map's corner.
  env.viewport().setViewportX(1000 - 100);
  env.viewport().setViewportY(1000 - 100);
  const int32_t half = TileEventScript::MARKER_TILE_SIZE / 2;
  placeMarker(1000 + 1500 - half, 1000 + 700 - half);  // its middle 1500 right of and 700 below the player
  env.step();
  const auto centre = arrowCentre(env.screen());
  ASSERT_TRUE(centre.has_value());
  const SpriteProperties& player = env.sprites().getPlayer().getProperties();
  const double fromX = player.x - env.viewport().getViewportX(), fromY = player.y - env.viewport().getViewportY();
  // Its distance from the line through the player towards the marker, and how far along it is.
  const double dx = 1500.0, dy = 700.0, length = std::hypot(dx, dy);
  const double across = ((centre->first - fromX) * dy - (centre->second - fromY) * dx) / length;
  EXPECT_LT(std::fabs(across), 4.0);
  EXPECT_GT(centre->first, 640 - 2 * LevelGuide::ARROW_MARGIN) << "at the view's right edge";
}

TEST_F(GuideArrow, IsNotShownWhileTheMarkerIsOnScreenOrOverAPanel) {
  placeMarker(1100, 900);
  env.step();
  EXPECT_FALSE(arrowCentre(env.screen()).has_value());
  placeMarker(3000, 1000);
  env.step();
  ASSERT_TRUE(arrowCentre(env.screen()).has_value());
  env.state().setCurrentState(GS_PAUSED);
  env.step();
  EXPECT_FALSE(arrowCentre(env.screen()).has_value());
}

// The shipped game from its main menu, through Start into the first level.
struct GuideCards : testing::Test {
  GuideCards() {
    env.loadShippedGame();
    const MousePoint start = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START);
    env.input().mouse = start;
    env.input().hold({KeyCodes::LEFT_BUTTON});
    env.step();
    env.input().hold({});
    env.step();
  }
  TextGenerator& texts() { return *env.game().getText()->getTextGenerator(); }
  int32_t alphaOf(const std::wstring& name) {
    return env.game().getText()->getTextEntry(static_cast<size_t>(texts().getNamedTextEntry(name))).alpha;
  }
  TestEnvironment env{TestEnvironment::shippedGame()};
  DiagnosticsCapture diagnostics;
};

TEST_F(GuideCards, TheTitleCardShowsTheLevelAndItsFirstObjectiveOverPlayThenFades) {
  ASSERT_TRUE(env.state().isGameInProgress());
  EXPECT_EQ(texts().getNamedText(LevelGuide::TITLE_NAME), env.state().getCurrentLevelName());
  EXPECT_EQ(texts().getNamedText(LevelGuide::OBJECTIVE_NAME), env.loader().getObjectiveTexts().at(0));
  EXPECT_EQ(alphaOf(LevelGuide::TITLE_NAME), 255);
  env.step(LevelGuide::TITLE_CARD_FRAMES - LevelGuide::TITLE_FADE_FRAMES / 2);
  EXPECT_GT(alphaOf(LevelGuide::TITLE_NAME), 0);
  EXPECT_LT(alphaOf(LevelGuide::TITLE_NAME), 255);
  env.step(LevelGuide::TITLE_FADE_FRAMES);
  EXPECT_EQ(texts().getNamedText(LevelGuide::TITLE_NAME), L"");
  EXPECT_EQ(texts().getNamedText(LevelGuide::OBJECTIVE_NAME), L"");
  EXPECT_TRUE(env.state().isGameInProgress()) << "the card never stops play";
  EXPECT_TRUE(diagnostics.reported({}));
}

TEST_F(GuideCards, LevelCompleteShowsWhileTheFinishedLevelHoldsAndGoesWithIt) {
  // The last marker of the level put under the player.
  TileEventScript& events = *env.state().getTileEvents();
  while (events.getEventCounter() < TileEventScript::EVENTS_PER_LEVEL) {
    events.runScript(GameStateManager::getTileEventScriptName(0));
  }
  const SpriteProperties& player = env.sprites().getPlayer().getProperties();
  events.getEventMarker()->x = static_cast<int32_t>(player.x) - 10;
  events.getEventMarker()->y = static_cast<int32_t>(player.y) - 10;
  env.step();
  ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
  EXPECT_EQ(texts().getNamedText(LevelGuide::COMPLETE_NAME), LevelGuide::LEVEL_COMPLETE);
  env.step(GameStateManager::LEVEL_COMPLETE_FRAMES - 1);
  EXPECT_EQ(texts().getNamedText(LevelGuide::COMPLETE_NAME), LevelGuide::LEVEL_COMPLETE);
  EXPECT_EQ(alphaOf(LevelGuide::COMPLETE_NAME), 255);
  EXPECT_EQ(env.state().getCurrentLevel(), 0u);
  env.step();
  EXPECT_EQ(env.state().getCurrentLevel(), 1u);
  EXPECT_TRUE(env.state().isObjectiveShown());
  EXPECT_EQ(texts().getNamedText(LevelGuide::COMPLETE_NAME), L"");
  EXPECT_TRUE(diagnostics.reported({}));
}

}  // namespace
