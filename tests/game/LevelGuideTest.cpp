#include "game/hud/LevelGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "graphics/OverlayImage.h"
#include "game/bots/BotFactory.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/hud/GuideArrows.h"
#include "graphics/SdlGraphics.h"
#include "graphics/SdlTextureManager.h"
#include "graphics/Viewport.h"
#include "sprites/SpriteManager.h"
#include "support/DiagnosticsCapture.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"
#include "script/TileEventScript.h"
#include "world/World.h"

namespace {

constexpr uint32_t ARROW_AMBER = 0xFFE8C068;  // the arrow image's fill
constexpr int ARROW_TOLERANCE = 10;

constexpr uint32_t THREAT_RED = 0xFFEC2820;   // the threat mark's fill

std::vector<std::pair<int, int>> arrowPixels(const Pixels& screen, uint32_t colour = ARROW_AMBER) {
  std::vector<std::pair<int, int>> pixels;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (Pixels::near(screen.at(x, y), colour, ARROW_TOLERANCE)) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// The middle of the arrow's pixels on screen; none when no pixel has its colour.
std::optional<std::pair<double, double>> arrowCentre(const Pixels& screen, uint32_t colour = ARROW_AMBER) {
  const std::vector<std::pair<int, int>> pixels = arrowPixels(screen, colour);
  if (pixels.size() < 20) return std::nullopt;
  double sumX = 0.0, sumY = 0.0;
  for (const auto& [x, y] : pixels) {
    sumX += x;
    sumY += y;
  }
  return std::make_pair(sumX / pixels.size(), sumY / pixels.size());
}

// Where the arrow on screen points, as drawn (radians, clockwise from right, y down): from the
// middle of its pixels to its tip, the one of them farthest from that middle.
std::optional<double> arrowBearing(const Pixels& screen, uint32_t colour = ARROW_AMBER) {
  const auto centre = arrowCentre(screen, colour);
  if (!centre) return std::nullopt;
  double farthest = -1.0, bearing = 0.0;
  for (const auto& [x, y] : arrowPixels(screen, colour)) {
    const double dx = x - centre->first, dy = y - centre->second;
    if (std::hypot(dx, dy) <= farthest) continue;
    farthest = std::hypot(dx, dy);
    bearing = std::atan2(dy, dx);
  }
  return bearing;
}

// The angle between two bearings, 0 to pi.
double angleBetween(double a, double b) {
  const double pi = std::acos(-1.0);
  return std::fabs(std::remainder(a - b, 2.0 * pi));
}

constexpr double DEGREE = 3.14159265358979 / 180.0;
// The arrow has a drawing every 15 degrees; its tip's pixel is a few degrees off its axis.
constexpr double BEARING_TOLERANCE = 7.5 * DEGREE + 6.0 * DEGREE;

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
    env.state().getTileEvents()->runScript(Level::defaultScriptFile(0));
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
    // And it points that way, as the player sees it.
    const double bearing = *arrowBearing(env.screen());
    EXPECT_EQ(octantOf(std::cos(bearing), std::sin(bearing)), octant);
    EXPECT_LT(angleBetween(bearing, angle), BEARING_TOLERANCE) << "octant " << octant << ": " << bearing / DEGREE;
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

TEST_F(GuideArrow, PointsAtAMarkerInViewThatTheFogStillHidesUntilThePlayerSeesIt) {
  env.level().addFog(40, 40);
  // Up and to the right of the player at (1000, 1000), in view, three fog cells away.
  const int32_t half = TileEventScript::MARKER_TILE_SIZE / 2;
  placeMarker(1000 + 250 - half, 1000 - 180 - half);
  env.step();
  const auto centre = arrowCentre(env.screen());
  ASSERT_TRUE(centre.has_value());
  // Beside the marker, on the player's side of it, pointing at it.
  const double markerX = 320.0 + 250.0, markerY = 240.0 - 180.0;  // screen pixels
  EXPECT_LT(std::hypot(centre->first - markerX, centre->second - markerY), 50.0);
  EXPECT_LT(centre->first, markerX);
  EXPECT_LT(angleBetween(*arrowBearing(env.screen()), std::atan2(-180.0, 250.0)), BEARING_TOLERANCE);
  // Once the player's window has cleared the fog there, the marker shows for itself.
  OverlayImage& cell = *env.world().fogCellAt(static_cast<int32_t>((1000 + 250) / 128), static_cast<int32_t>((1000 - 180) / 128));
  cell.alpha = 0;
  env.step();
  EXPECT_FALSE(arrowCentre(env.screen()).has_value());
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

// A wandering bot chasing the player from under the fog or from beyond the screen, in each octant:
// a red mark between the player and it points its way. Once the fog above a bot in view clears,
// the bot shows and the mark goes.
TEST(ThreatMarks, PointTowardsAChasingBotTheFogHidesAndGoOnceItIsInTheLight) {
  const double playerX = 320.0, playerY = 240.0;  // the middle of the player's image on screen
  for (int octant = 0; octant < 8; ++octant) {
    TestEnvironment env{TestEnvironment::botPlay()};
    env.startControlledLevel();
    env.level().addFog(40, 40);
    env.step();  // the player's window clears round it
    // 280 pixels out on the longer axis: past the cleared cells round the player, inside the
    // 300 pixels on each axis at which a wandering bot chases.
    const double angle = octant * std::acos(-1.0) / 4.0 + 0.15;
    const double out = 280.0 / std::max(std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
    const auto x = static_cast<int32_t>(std::lround(1000.0 + out * std::cos(angle)));
    const auto y = static_cast<int32_t>(std::lround(1000.0 + out * std::sin(angle)));
    RandomFloatingBot& bot = env.factory().createRandomFloatingBot(env.physics(), 2, 20, 180, x, y);
    env.sprites().addBot(bot);
    ASSERT_FALSE(env.world().isSeenThroughFog(static_cast<float>(x + 16), static_cast<float>(y + 16))) << octant;
    env.step();
    ASSERT_TRUE(bot.isChasing()) << octant;
    const auto centre = arrowCentre(env.screen(), THREAT_RED);
    ASSERT_TRUE(centre.has_value()) << "octant " << octant;
    EXPECT_EQ(octantOf(centre->first - playerX, centre->second - playerY), octant);
    const double bearing = *arrowBearing(env.screen(), THREAT_RED);
    EXPECT_EQ(octantOf(std::cos(bearing), std::sin(bearing)), octant);
    // Short of the bot, which the fog still hides.
    EXPECT_LT(std::hypot(centre->first - playerX, centre->second - playerY), out);

    if (octant != 0) continue;
    // East of the player the bot is in view: the fog cleared from every cell round it.
    ASSERT_LT(bot.getProperties().x + 32, TestEnvironment::CENTRED_VIEW_X + 640);
    const auto column = static_cast<int32_t>(bot.getProperties().x / 128);
    const auto row = static_cast<int32_t>(bot.getProperties().y / 128);
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) env.world().fogCellAt(column + dx, row + dy)->alpha = 0;
    }
    env.step();
    EXPECT_FALSE(arrowCentre(env.screen(), THREAT_RED).has_value()) << "octant " << octant;
  }
}

// Marks pulse, unless the player asked for fewer flashes: then they stay as they are.
TEST(ThreatMarks, PulseUnlessFlashesAreReduced) {
  for (const bool reduced : {false, true}) {
    TestEnvironment env{TestEnvironment::botPlay()};
    env.startControlledLevel();
    env.settings().values().reduceFlashes = reduced;
    env.level().addFog(40, 40);
    // Under the fog to the right, chasing.
    env.sprites().addBot(env.factory().createRandomFloatingBot(env.physics(), 2, 20, 180, 1270, 1010));
    std::vector<size_t> seen;
    for (int frame = 0; frame < 20; ++frame) {
      env.step();
      seen.push_back(arrowPixels(env.screen(), THREAT_RED).size());
    }
    // Drawn at full strength in some frame; fainter in others only while it pulses.
    const auto [fewest, most] = std::minmax_element(seen.begin(), seen.end());
    EXPECT_GT(*most, 20u) << reduced;
    EXPECT_EQ(*fewest == *most, reduced);
  }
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
    events.runScript(Level::defaultScriptFile(0));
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

TEST_F(GuideCards, ALevelLoadThatClearsTheInvincibilitySaysSoAsItsPlayBegins) {
  const auto jumpTo = [&](int digit) {
    env.input().hold({KeyCodes::LEFT_CONTROL, digit});
    env.step();
    env.input().hold({});
    env.step(2);
  };
  jumpTo('2');
  ASSERT_EQ(env.state().getCurrentLevel(), 1u);
  EXPECT_EQ(env.playerMessage(), L"") << "nothing was lost";
  env.input().hold({KeyCodes::LEFT_CONTROL, 'I'});
  env.step();
  ASSERT_TRUE(env.sprites().getPlayer().isInvincible());
  jumpTo('3');
  ASSERT_EQ(env.state().getCurrentLevel(), 2u);
  ASSERT_TRUE(env.state().isGameInProgress());
  EXPECT_FALSE(env.sprites().getPlayer().isInvincible());
  EXPECT_EQ(env.playerMessage(), L"Vulnerable");
}

// The arrow's images are made when the first level loads, not in a frame of play; the GUI images
// whose decoding the start put off are decoded then too.
TEST(GuideArrowImages, AreMadeWithTheFirstLevelBeforeItsFirstFrame) {
  TestEnvironment env{TestEnvironment::shippedGame()};
  auto& gui = static_cast<SdlTextureManager&>(*env.graphics().getGUITextureManager());
  gui.setDecodingDeferred(true);
  env.loadShippedGame();
  gui.setDecodingDeferred(false);
  const WStringTable& paths = gui.getPathTable();
  const uint32_t screens = paths.size();
  ASSERT_GT(screens, 0u);
  EXPECT_EQ(gui.getTexture(0), nullptr);
  env.game().startGame(env.state().getCurrentLevelName());
  // The guide's arrows, then the threat marks'.
  ASSERT_EQ(paths.size(), screens + 2 * GuideArrows::DIRECTIONS);
  EXPECT_EQ(paths.getStringFromIndex(screens), GuideArrows::FOLDER + L"guide_arrow_000.png");
  EXPECT_EQ(paths.getStringFromIndex(screens + 1), GuideArrows::FOLDER + L"guide_arrow_015.png");
  EXPECT_EQ(paths.getStringFromIndex(screens + GuideArrows::DIRECTIONS), GuideArrows::THREAT_MARKS + L"000.png");
  for (uint32_t id = 0; id < paths.size(); ++id) {
    EXPECT_NE(gui.getTexture(id), nullptr) << WideText::narrow(paths.getStringFromIndex(id));
  }
}

}  // namespace
