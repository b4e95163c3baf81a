/*
 * Tests a grid walker and a path planner on small text-drawn maps, then checks the shipped
 * campaign levels against layout and scripting rules. Maps are built from rows of characters where
 * '#' is a wall. ReachabilityMap floods outward from a start point in fixed steps and is then
 * asked which points and markers were reached. PathPlanner plans step-by-step walks over the same
 * kind of wall grid. The ShippedLevels fixture parses the whole shipped level list before each of
 * its tests, and those tests combine the parsed data with maps walked from the player start and
 * with marker positions from each level's event script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "game/bots/StealthBot.h"
#include "support/PathPlanner.h"
#include "support/PictureAssertions.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/LevelData.h"
#include "game/content/LevelBuilder.h"
#include "checker/ReachabilityMap.h"
#include "data/WideText.h"
#include "script/TileEventScript.h"

using WideText::narrow;

namespace {

// Every pixel position in these tests is a tile index multiplied by this size.
constexpr int32_t tileSize = GRID_UNIT;
// Finer than any wall box, so the walk cannot step over one.
constexpr int32_t walkStep = 2;

// ---------------------------------------------------------------- the walk itself

std::vector<bool> wallsFromRows(const std::vector<std::string>& rows) {
  // Cells are stored row after row, one bool per character. Only '#' is a wall; any other
  // character is floor.
  std::vector<bool> walls;
  for (const std::string& row : rows) {
    for (char cell : row) walls.push_back(cell == '#');
  }
  // All rows must be the same length, because mapFromRows takes the map's width from the first row
  // alone.
  return walls;
}

OverlayImage markerAt(int32_t left, int32_t top) {
  // Only the position varies between markers; the size is always the script's marker tile size and
  // the other fields are fixed.
  return {0, left, top, 0, 255, TileEventScript::MARKER_TILE_SIZE, TileEventScript::MARKER_TILE_SIZE};
}

ReachabilityMap mapFromRows(const std::vector<std::string>& rows) {
  // The width comes from the first row and the height from the row count. An empty row list is not
  // allowed, since front() would then be undefined.
  return ReachabilityMap(static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size()),
                         wallsFromRows(rows));
}

TEST(ReachabilityMap, TouchingAWallBoxIsFreeOverlappingItIsNot) {
  // One wall tile at column 2, row 2: a 30 x 30 box centred on (64, 64).
  const ReachabilityMap map = mapFromRows({".....", ".....", "..#..", ".....", "....."});
  struct Case {
    int32_t x, y;
    bool free;
  };
  // The cases show a point is blocked when it lies within 30 pixels of the box centre on both
  // axes, and free once it is 31 away on either axis. For example, (94, 64) is 30 away and
  // blocked, while (95, 64) is 31 away and free.
  for (const Case& c : {Case{95, 64, true}, Case{94, 64, false}, Case{33, 64, true}, Case{34, 64, false},
                        Case{64, 95, true}, Case{64, 33, true}, Case{64, 34, false}, Case{94, 94, false},
                        Case{95, 94, true}, Case{64, 64, false}}) {
    // The coordinates are streamed out so a failure names the case that broke.
    EXPECT_EQ(map.isFree(c.x, c.y), c.free) << c.x << ", " << c.y;
  }
}

TEST(ReachabilityMap, AdjacentWallsBlockAndAOneTileGapLetsThrough) {
  // Row 3 is solid wall, which cuts the map into an upper room (rows 1–2) and a lower room (rows
  // 4–6).
  const std::vector<std::string> closed = {"##########", "#........#", "#........#", "##########",
                                           "#........#", "#........#", "#........#", "##########"};
  std::vector<std::string> open = closed;
  // This clears column 4 of the dividing row, leaving a gap exactly one tile wide.
  open[3][4] = '.';
  // The start is in the upper room at column 3, row 2. The goal marker is in the lower room at
  // column 4, row 5.
  const int32_t startX = 3 * tileSize, startY = 2 * tileSize;
  const int32_t goalLeft = 4 * tileSize, goalTop = 5 * tileSize;

  ReachabilityMap closedMap = mapFromRows(closed);
  closedMap.floodFrom(startX, startY, walkStep);
  EXPECT_TRUE(closedMap.isReached(startX, startY));
  // With no gap, no position the flood reaches puts a tile-sized sprite onto the lower room's
  // marker.
  EXPECT_FALSE(closedMap.reachesMarker(markerAt(goalLeft, goalTop), tileSize, tileSize));

  ReachabilityMap openMap = mapFromRows(open);
  openMap.floodFrom(startX, startY, walkStep);
  EXPECT_TRUE(openMap.reachesMarker(markerAt(goalLeft, goalTop), tileSize, tileSize));
}

TEST(ReachabilityMap, InACorridorOneTileWideTheMiddleOfThePlayerReachesTheMarkerItsCornerMayNot) {
  // The walls above and below leave the player's position 31 to 33 pixels down; walked in steps
  // of 2 from 32, only 32 itself. Its image's centre, 16 lower, is well inside the corridor's
  // row; its top-left corner, at 32, only on the marker's edge.
  ReachabilityMap map = mapFromRows({"#####", ".....", "#####"});
  // The flood starts half a tile into column 1, on the top edge of the single floor row.
  map.floodFrom(tileSize + tileSize / 2, tileSize, walkStep);
  struct Case {
    int32_t spriteSize;  // 0: the sprite's corner is what must stand on the marker
    bool reaches;
  };
  for (const Case& c : {Case{tileSize, true}, Case{0, false}}) {
    // The marker sits in column 3 of the corridor row. Only the sprite size passed in decides
    // whether it counts as reached.
    EXPECT_EQ(map.reachesMarker(markerAt(3 * tileSize, tileSize), c.spriteSize, c.spriteSize), c.reaches) << c.spriteSize;
  }
}

TEST(ReachabilityMap, AStartInsideAWallReachesNothing) {
  ReachabilityMap map = mapFromRows({"....", ".#..", "...."});
  // This point is the top-left of the wall at column 1, row 1, so the flood starts blocked.
  map.floodFrom(tileSize, tileSize, walkStep);
  EXPECT_FALSE(map.isReached(tileSize, tileSize));
  for (int32_t column = 0; column < 4; ++column) {
    for (int32_t row = 0; row < 3; ++row) {
      // Nothing is reached, not even the open floor cells, because a flood from a blocked start
      // never spreads.
      EXPECT_FALSE(map.reachesMarker(markerAt(column * tileSize, row * tileSize), tileSize, tileSize));
    }
  }
}

TEST(PathPlanner, WalksThroughTheOneGapInFreeStepsAndFindsNoWayWhenItIsClosed) {
  const std::vector<std::string> closed = {"##########", "#........#", "#........#", "##########",
                                           "#........#", "#........#", "#........#", "##########"};
  std::vector<std::string> open = closed;
  open[3][4] = '.';
  // The goal is the centre of column 4, row 5, in the lower room.
  const PathPlanner::Point goal{4 * tileSize + tileSize / 2, 5 * tileSize + tileSize / 2};
  // Started a little off the grid, as a player pushed about stands.
  const float startX = 3.0f * tileSize + 5.0f, startY = 2.0f * tileSize - 3.0f;
  // With the dividing row closed, walk returns no value at all instead of a partial path.
  EXPECT_FALSE(PathPlanner(mapFromRows(closed)).walk(startX, startY, goal).has_value());
  const PathPlanner planner(mapFromRows(open));
  const auto walk = planner.walk(startX, startY, goal);
  ASSERT_TRUE(walk.has_value());
  EXPECT_EQ(walk->back().x, goal.x);
  EXPECT_EQ(walk->back().y, goal.y);
  // The off-grid start is not itself a node, so the straight line to the first node must be clear
  // too.
  EXPECT_TRUE(planner.isClearLine(startX, startY, walk->front().x, walk->front().y));
  for (size_t i = 1; i < walk->size(); ++i) {
    const PathPlanner::Point& a = (*walk)[i - 1];
    const PathPlanner::Point& b = (*walk)[i];
    // Consecutive nodes are at most NODE_STEP apart along the larger of the two axes.
    EXPECT_LE(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), PathPlanner::NODE_STEP);
    EXPECT_TRUE(planner.isClearLine(a.x, a.y, b.x, b.y)) << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
  }
  // Through the gap: the only free column of the wall row is column 4, at x = 128.
  EXPECT_TRUE(std::any_of(walk->begin(), walk->end(), [](const PathPlanner::Point& p) {
    // A node on the gap tile's top-left proves the walk passed through the opening.
    return p.y == 3 * tileSize && p.x == 4 * tileSize;
  }));
}

TEST(PathPlanner, WalksTowardsAGoalCutOffByTheWallsWhenAskedTo) {
  // Two rooms, the goal in the lower one and no gap between: the walk stops in the upper room.
  const PathPlanner planner(mapFromRows({"##########", "#........#", "#........#", "##########", "#........#",
                                         "#........#", "#........#", "##########"}));
  const PathPlanner::Point goal{4 * tileSize + tileSize / 2, 5 * tileSize + tileSize / 2};
  const float startX = 2.0f * tileSize, startY = 2.0f * tileSize;
  // With this callback every node counts as explored, so no node is preferred for being
  // unexplored.
  const PathPlanner::Unexplored nothingUnexplored = [](PathPlanner::Point) { return false; };
  // All of it explored: as near the goal as the walls let it go, right above it.
  const auto nearest = planner.walk(startX, startY, goal, nothingUnexplored);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->back().x, goal.x);
  // The walk ends at the goal's x, on row 2, which is the lowest row of the upper room and sits
  // just above the goal.
  EXPECT_EQ(nearest->back().y, 2 * tileSize);
  // The room's east end not looked at yet: the way on may be there, so the walk goes there.
  const auto east = planner.walk(startX, startY, goal, [](PathPlanner::Point node) { return node.x >= 7 * tileSize; });
  ASSERT_TRUE(east.has_value());
  EXPECT_GE(east->back().x, 7 * tileSize);
  // The walk still ends above the wall row, because it cannot cross it.
  EXPECT_LT(east->back().y, 3 * tileSize);
}

// ---------------------------------------------------------------- the shipped levels

// One shipped level, as the game's parser reads it.
struct ShippedLevel {
  // The level's file name as it appears in the game's level list.
  std::wstring file;
  // The result of parseLevel on that file.
  LevelData data;
};

// Every path in the content is relative to the assets folder, the game's working directory.
class ShippedLevels : public ::testing::Test {
 protected:
  // Loads the list, then parses each entry in list order. An index into `levels` therefore matches
  // the game's level index, which the script-based tests rely on.
  void SetUp() override {
    env.loadShippedLevelList();
    GameStateManager& states = env.state();
    for (uint32_t i = 0; i < states.getLevels().size(); ++i) {
      levels.push_back({states.getLevels().at(i).file, parseLevel(states.getLevels().at(i).file)});
    }
    // This ASSERT is fatal in SetUp, so the test body is skipped when the count is not 9. Later
    // tests split `levels` into acts by index / LEVELS_PER_ACT.
    ASSERT_EQ(levels.size(), ACTS * LEVELS_PER_ACT);
  }

  // The campaign: three acts of three levels, in the list's order.
  static constexpr size_t ACTS = 3;
  static constexpr size_t LEVELS_PER_ACT = 3;

  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  std::vector<ShippedLevel> levels;
};

TEST_F(ShippedLevels, GridsAreCompleteAndWalledIn) {
  for (const ShippedLevel& level : levels) {
    SCOPED_TRACE(narrow(level.file));
    const TiledLayerData& layer = level.data.layer;
    // Every level must use square tiles of the same size as this test's grid unit.
    EXPECT_EQ(layer.tileWidth, tileSize);
    EXPECT_EQ(layer.tileHeight, tileSize);
    EXPECT_GT(layer.columns * tileSize, 1024) << "the level should be wider than the screen";
    EXPECT_GT(layer.rows * tileSize, 768) << "the level should be taller than the screen";
    // This is an ASSERT because the loops below index `grid` by cell number.
    ASSERT_EQ(layer.grid.size(), static_cast<size_t>(layer.columns * layer.rows));
    EXPECT_TRUE(layer.tiles.collidableKeysMatch) << "the collidable file's keys differ from the texture file's";
    for (size_t i = 0; i < layer.grid.size(); ++i) {
      // Each grid value is an index into the tile types, so it must be below the number of types.
      EXPECT_LT(layer.grid[i], layer.tiles.types.size()) << "cell " << i << " names no tile texture";
    }
    // The top and bottom rows must be collidable along their whole length.
    for (int32_t column = 0; column < layer.columns; ++column) {
      EXPECT_TRUE(layer.isCollidable(column, 0) && layer.isCollidable(column, layer.rows - 1)) << column;
    }
    for (int32_t row = 0; row < layer.rows; ++row) {
      // The left and right columns must be collidable too, so the border is closed all round and
      // no walk can leave the grid.
      EXPECT_TRUE(layer.isCollidable(0, row) && layer.isCollidable(layer.columns - 1, row)) << row;
    }
  }
}

TEST_F(ShippedLevels, ImagesLoadAtTheSizeTheyAreDrawn) {
  for (const ShippedLevel& level : levels) {
    SCOPED_TRACE(narrow(level.file));
    const LevelData& data = level.data;
    // Each tile image must be exactly one tile square.
    for (const TileType& tile : data.layer.tiles.types) EXPECT_TRUE(hasImageSize(tile.imagePath, tileSize, tileSize));
    EXPECT_TRUE(hasImageSize(data.layer.fogImagePath, LevelBuilder::FOG_CELL_SIZE, LevelBuilder::FOG_CELL_SIZE));
    EXPECT_TRUE(hasImageSize(data.eventTileImagePath, tileSize, tileSize));
    // The player image must match the width and height declared for the player in the level data.
    EXPECT_TRUE(hasImageSize(data.player.imagePath, data.player.width, data.player.height));
  }
  // These sprites are not named in any level's data, so their sizes are checked once, outside the
  // per-level loop.
  for (const wchar_t* sprite : {L"./textures/world/sprites/bullet.png",
                                L"./textures/world/sprites/directionIndependentHelperSprite.png",
                                L"./textures/world/sprites/directionIndependentSprite2.png",
                                L"./textures/world/sprites/stealthBot.png"}) {
    EXPECT_TRUE(hasImageSize(sprite, tileSize, tileSize));
  }
}

// Each act has a look of its own: no tile image and no fog image of one act's levels is used by a
// level of another act.
TEST_F(ShippedLevels, NoTwoActsShareATileOrFogImage) {
  // Maps each image to the act it was first seen in.
  std::map<std::wstring, size_t> actOfImage;
  for (size_t index = 0; index < levels.size(); ++index) {
    SCOPED_TRACE(narrow(levels[index].file));
    // For example, with three levels per act, level index 4 gives act 1, which is the second act.
    const size_t act = index / LEVELS_PER_ACT;
    std::vector<std::wstring> images = {levels[index].data.layer.fogImagePath};
    for (const TileType& tile : levels[index].data.layer.tiles.types) images.push_back(tile.imagePath);
    for (const std::wstring& image : images) {
      // emplace keeps an existing entry. `known` therefore holds the act where the image first
      // appeared, and only reuse in a different act fails the check.
      const auto [known, added] = actOfImage.emplace(image, act);
      // Acts are printed counting from 1.
      EXPECT_EQ(known->second, act) << narrow(image) << " is used in acts " << known->second + 1 << " and " << act + 1;
    }
  }
}

TEST_F(ShippedLevels, BotsStandOnReachableGroundAwayFromThePlayer) {
  // What a level designer must keep: no bot within 12 tiles of the start.
  constexpr double minimumDistance = 12.0 * tileSize;
  for (const ShippedLevel& level : levels) {
    SCOPED_TRACE(narrow(level.file));
    const LevelData& data = level.data;
    ASSERT_EQ(data.bots.trailingNumbers, 0u);
    // A flood from the player start through this level's walls, in the same steps as the small-map
    // tests.
    const ReachabilityMap map = ReachabilityMap::walkFromPlayerStart(data, walkStep);
    for (const BotPlacement& bot : data.bots.groups) {
      const int32_t column = static_cast<int32_t>(bot.column), row = static_cast<int32_t>(bot.row);
      SCOPED_TRACE("bot group at tile " + std::to_string(column) + ", " + std::to_string(row));
      EXPECT_TRUE(bot.kind == 3 || bot.kind == 4);
      EXPECT_GT(bot.count, 0u);
      // This bounds check must pass before isCollidable and isReached look up the cell.
      ASSERT_TRUE(column < data.layer.columns && row < data.layer.rows);
      EXPECT_FALSE(data.layer.isCollidable(column, row));
      // The bot counts as reachable when its tile's top-left corner was reached by the flood.
      EXPECT_TRUE(map.isReached(column * tileSize, row * tileSize));
      // The distance is straight-line, from the bot tile's top-left corner to the player's start
      // position.
      EXPECT_GE(std::hypot(column * tileSize - data.player.x, row * tileSize - data.player.y), minimumDistance);
    }
  }
}

TEST_F(ShippedLevels, EveryEventTileCanBeReachedFromThePlayerStart) {
  for (uint32_t index = 0; index < levels.size(); ++index) {
    const ShippedLevel& level = levels[index];
    SCOPED_TRACE(narrow(level.file));
    const ReachabilityMap map = ReachabilityMap::walkFromPlayerStart(level.data, walkStep);
    // This is checked first: a start inside a wall reaches nothing, and every marker check below
    // would fail without saying why.
    ASSERT_TRUE(map.isReached(level.data.player.x, level.data.player.y)) << "the player starts inside a wall";
    // One script object is used for the whole level. Each run moves to the next event, and
    // runScript is expected to return that event's number, 1 to EVENTS_PER_LEVEL.
    TileEventScript events;
    std::vector<std::pair<int32_t, int32_t>> places;
    for (int32_t event = 1; event <= TileEventScript::EVENTS_PER_LEVEL; ++event) {
      // The script file is chosen by the level's position in the list.
      ASSERT_EQ(events.runScript(Level::defaultScriptFile(index)), event);
      const OverlayImage& marker = *events.getEventMarker();
      places.emplace_back(marker.x, marker.y);
      // The player's width and height are used as the sprite size, as with the small-map corridor
      // case.
      EXPECT_TRUE(map.reachesMarker(marker, level.data.player.width, level.data.player.height))
          << "event " << event << " at (" << marker.x << ", " << marker.y << ") cannot be reached";
    }
    std::sort(places.begin(), places.end());
    // std::unique returns end() only when the sorted list has no adjacent duplicates, that is,
    // when no two events share a position.
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "two events share a tile";
  }
}

// The markers of a shipped level, in order, as its script places them.
std::vector<PathPlanner::Point> markersOf(uint32_t levelIndex) {
  // The script is run once per event, in order, just as in the reachability test. The return value
  // of runScript is not checked here.
  TileEventScript events;
  std::vector<PathPlanner::Point> markers;
  for (int32_t event = 1; event <= TileEventScript::EVENTS_PER_LEVEL; ++event) {
    events.runScript(Level::defaultScriptFile(levelIndex));
    markers.push_back({events.getEventMarker()->x, events.getEventMarker()->y});
  }
  return markers;
}

TEST_F(ShippedLevels, StealthBotsFirstNoticeAPlayerWalkingToTheFirstMarkerAfterItIsReached) {
  for (uint32_t index = 0; index < levels.size(); ++index) {
    SCOPED_TRACE(narrow(levels[index].file));
    const LevelData& data = levels[index].data;
    // The planner is given the level's walls only, with no Unexplored callback, so it either
    // reaches the goal or returns nothing.
    const PathPlanner planner(ReachabilityMap::wallsOf(data));
    const PathPlanner::Point first = markersOf(index).front();
    const auto walk = planner.walk(static_cast<float>(data.player.x), static_cast<float>(data.player.y),
                                   {first.x + (tileSize - data.player.width) / 2, first.y + (tileSize - data.player.height) / 2});
    ASSERT_TRUE(walk.has_value());
    for (const BotPlacement& bot : data.bots.groups) {
      // Only bot groups of kind 4 are checked here.
      if (bot.kind != 4) continue;
      const auto botX = static_cast<int32_t>(bot.column) * tileSize, botY = static_cast<int32_t>(bot.row) * tileSize;
      for (const PathPlanner::Point& step : *walk) {
        // A stealth bot chases a player within its radius along both axes.
        const bool noticed = std::abs(step.x - botX) < StealthBot::CHASE_RADIUS &&
                             std::abs(step.y - botY) < StealthBot::CHASE_RADIUS;
        // This is an ASSERT, so the rest of this level's checks stop at the first step where the
        // player is noticed.
        ASSERT_FALSE(noticed) << "the stealth bot at tile " << bot.column << ", " << bot.row
                              << " notices the player at " << step.x << ", " << step.y;
      }
    }
  }
}

// The compass points an objective text may name, each with its bearing (radians, y down).
struct CompassPoint {
  std::string word;
  // Measured from east, with y growing downwards, so south is +π/2 and north is -π/2.
  double bearing;
};

std::vector<std::string> compassWordsIn(const std::wstring& text) {
  // Hyphenated words are single tokens, so "north-east" is found only as itself and never also as
  // "north" and "east".
  static const std::vector<std::string> words = {"north-east", "north-west", "south-east", "south-west",
                                                 "north", "south", "east", "west"};
  std::vector<std::string> found;
  std::string token;
  // The space added at the end closes the final token, so a compass word at the very end of the
  // text is still found.
  for (wchar_t c : text + L" ") {
    if (std::iswalpha(c) || c == L'-') {
      // Letters are lowercased, so "North" matches. Any character that is neither a letter nor a
      // hyphen ends the token.
      token += static_cast<char>(std::towlower(c));
      continue;
    }
    // Only exact whole tokens match, so a word such as "northern" names nothing.
    if (std::find(words.begin(), words.end(), token) != words.end()) found.push_back(token);
    token.clear();
  }
  return found;
}

TEST_F(ShippedLevels, EachObjectiveNamesTheCompassPointOfItsMarkerFromWhereThePlayerStands) {
  // π/4, the 45 degrees between neighbouring compass points.
  const double eighth = std::acos(-1.0) / 4.0;
  const std::vector<CompassPoint> compass = {{"east", 0}, {"south-east", eighth}, {"south", 2 * eighth},
                                             {"south-west", 3 * eighth}, {"west", 4 * eighth},
                                             {"north-west", -3 * eighth}, {"north", -2 * eighth},
                                             {"north-east", -eighth}};
  for (uint32_t index = 0; index < levels.size(); ++index) {
    SCOPED_TRACE(narrow(levels[index].file));
    const LevelData& data = levels[index].data;
    // There must be one objective text per scripted event, in the same order.
    ASSERT_EQ(data.objectiveTexts.size(), static_cast<size_t>(TileEventScript::EVENTS_PER_LEVEL));
    // The first objective is read at the start, each further one on the marker before.
    double fromX = data.player.x, fromY = data.player.y;
    const std::vector<PathPlanner::Point> markers = markersOf(index);
    for (size_t n = 0; n < markers.size(); ++n) {
      const std::wstring& text = data.objectiveTexts[n];
      SCOPED_TRACE(narrow(text));
      const std::vector<std::string> named = compassWordsIn(text);
      // The objective must name exactly one compass point. Naming none or two both fail this
      // check.
      ASSERT_EQ(named.size(), 1u) << "an objective names one compass point";
      // atan2 gives a bearing between -π and π. For example, a marker 100 right of and 100 below
      // the start gives π/4, which is south-east.
      const double bearing = std::atan2(markers[n].y - fromY, markers[n].x - fromX);
      // This search always succeeds, because compassWordsIn only returns words that are also in
      // `compass`.
      const auto point = std::find_if(compass.begin(), compass.end(), [&](const CompassPoint& p) { return p.word == named[0]; });
      // Within half a point either side: the named point is the nearest one to the bearing.
      const double off = std::remainder(bearing - point->bearing, 2.0 * std::acos(-1.0));
      // The limit is π/8, half a point, plus 1e-9 so that a bearing exactly between two points can
      // pass for either one.
      EXPECT_LE(std::fabs(off), eighth / 2.0 + 1e-9) << "the marker lies at " << bearing * 180.0 / std::acos(-1.0)
                                                     << " degrees from the east, y down";
      // The next objective is judged from this marker's position.
      fromX = markers[n].x;
      fromY = markers[n].y;
    }
  }
}

}  // namespace
