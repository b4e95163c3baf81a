#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "game/save/Settings.h"
#include "support/AutopilotSight.h"
#include "support/PathPlanner.h"
#include "support/TestEnvironment.h"

class AnimatedSprite;

// A test player for the shipped game, headless. It acts only through the input seam, with the
// keys and the mouse a player has; it reads the game's state only to see what a player would see
// (where it stands, the marker, the enemies on screen, its clip and its helpers). From the main
// menu's Start it walks the shortest walkable way to each marker, turns and shoots at the nearest
// enemy in sight, reloads when the clip is empty, summons its helper and closes each objective
// screen, until the end screen, game over or the frame limit. It skips drawing, so it plays much
// faster than real time. The game's random numbers are seeded with the autopilot's seed.
//
// At a human pace it plays as a person could: it acts on what it saw a reaction time before (and
// on the walking keys it held since), sees only what the screen shows out of the fog (the marker
// only while lit on screen, else the guide arrow's direction; the walls of the fog cells it has
// uncovered, the rest taken for open ground), aims with an error of up to a few degrees and
// presses keys and clicks no faster than a person taps.
class Autopilot {
 public:
  // Frames of play (60 a second) before a game counts as not finished: twenty minutes.
  static constexpr int32_t FRAME_LIMIT = 72'000;
  // At a human pace: an hour.
  static constexpr int32_t HUMAN_FRAME_LIMIT = 216'000;
  static constexpr int32_t REACTION_FRAMES = 24;  // 400 ms at 60 frames a second
  static constexpr float AIM_ERROR_DEGREES = 4.0f;  // each way
  static constexpr int32_t HUMAN_PRESS_FRAMES = 8;  // frames between presses: 7.5 a second

  struct Options {
    bool humanPace = false;
    Settings::Difficulty difficulty = Settings::Difficulty::NORMAL;
  };

  struct Result {
    bool finished = false;         // the end screen after the last level
    bool gameOver = false;         // the hit points ran out
    std::vector<int32_t> hitPointsAtMarkers;  // the player's hit points as each marker was reached
    std::vector<int32_t> levelEnds;  // the frame at which each level cleared was left
    int32_t frames = 0;
  };

  // Plays the game of the content folder: the shipped one unless another is given.
  explicit Autopilot(uint32_t seed, const std::filesystem::path& contentFolder = TestEnvironment::SHIPPED_CONTENT);
  Autopilot(uint32_t seed, const std::filesystem::path& contentFolder, Options options);
  ~Autopilot();
  // Plays until the end screen, game over or the frame limit (by default the pace's), or until
  // stopAt (when given) says so after a frame's logic; the game is left as it is then, for the
  // test to look at.
  Result play(const std::function<bool(TestEnvironment&)>& stopAt = {}, std::optional<int32_t> frameLimit = {});
  TestEnvironment& environment() { return env; }
  // Records every level played into the folder, as the game records the player's.
  void recordReplays(const std::filesystem::path& folder) { env.recorder().setFolder(folder); }

 private:
  using Point = PathPlanner::Point;
  struct Place {
    float x = 0.0f;  // world pixels
    float y = 0.0f;
  };

  // The keys and mouse of the next frame, decided from what was seen.
  void decide();
  void playLevel(const AutopilotSight::Frame& seen);
  // The walls to walk by: all of the level's for a machine, those uncovered so far at a human pace.
  void readWalls();
  ReachabilityMap uncoveredWalls();
  // Whether the fog has been lifted from the world point (or never lay there).
  bool isUncovered(int32_t x, int32_t y);
  int32_t uncoveredFogCells();
  // Where the player is now: where it was seen, moved by the walking keys held since.
  Place whereNow(const AutopilotSight::Frame& seen) const;
  void rememberWalk();
  void planWalk(Place here, Point goal);
  void walk(const AutopilotSight::Frame& seen, Place here);
  // Aims at the nearest enemy in sight and clicks when the gun is ready; where that enemy is when
  // it is close enough to back away from.
  std::optional<Point> fight(const AutopilotSight::Frame& seen);
  void aimAt(const AutopilotSight::Frame& seen, float x, float y, bool click);
  void backAway(const AutopilotSight::Frame& seen, Place here, Point enemy);
  // The point to walk to for the marker sought: where it was seen, or else a way along the arrow.
  std::optional<Point> markerGoal(const AutopilotSight::Frame& seen, Place here);
  Point freeNodeNear(float x, float y) const;
  // Presses the key when a press is allowed now, so each press is a new one.
  void tap(int key);
  AnimatedSprite& player();

  TestEnvironment env;
  const Options options;
  AutopilotSight sight;
  std::mt19937 aimRandom;
  float aimError = 0.0f;  // radians, drawn anew at each click
  std::unique_ptr<ReachabilityMap> levelWalls;  // the running level's walls, all of them
  std::unique_ptr<PathPlanner> planner;         // the walls walked by
  uint32_t plannedLevelLoads = 0;        // the loader's count when the walls were read
  int32_t uncoveredCells = -1;           // fog cells uncovered when the walls were last read
  std::vector<Place> recentSteps;        // the walking keys' moves of the last reaction time, a ring
  size_t nextStep = 0;
  std::vector<Point> route;
  size_t nextWaypoint = 0;
  std::optional<Point> routeGoal;
  uint32_t soughtLevel = 0;              // the level and objective the marker's sightings are of
  int32_t soughtObjective = 0;
  std::optional<Place> markerSeen;       // the marker tile's corner, once seen for the objective
  std::optional<Place> arrowGoal;        // the point along the arrow walked to meanwhile
  int32_t frame = 0;
  int32_t lastPlan = 0;
  int32_t lastShot = 0;
  std::array<int32_t, 256> lastTapOf{};  // the frame each key was last pressed
  bool tappedThisFrame = false;
  float stuckX = 0.0f;  // where the player was when the stuck check last looked
  float stuckY = 0.0f;
  int32_t stuckCheck = 0;
  int32_t preciseUntil = 0;  // the frame until which the walk steers to within PRECISE_STEER
  Result result;
};
