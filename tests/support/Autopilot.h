#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
class Autopilot {
 public:
  // Frames of play (60 a second) before a game counts as not finished: twenty minutes.
  static constexpr int32_t FRAME_LIMIT = 72'000;

  struct Result {
    bool finished = false;         // the end screen after the last level
    std::vector<int32_t> hitPointsAtMarkers;  // the player's hit points as each marker was reached
    std::vector<int32_t> levelEnds;  // the frame at which each level cleared was left
    int32_t frames = 0;
  };

  // Plays the game of the content folder: the shipped one unless another is given.
  explicit Autopilot(uint32_t seed, const std::filesystem::path& contentFolder = TestEnvironment::SHIPPED_CONTENT);
  ~Autopilot();
  // Plays until the end screen, game over or the frame limit, or until stopAt (when given) says so
  // after a frame's logic; the game is left as it is then, for the test to look at.
  Result play(const std::function<bool(TestEnvironment&)>& stopAt = {}, int32_t frameLimit = FRAME_LIMIT);
  TestEnvironment& environment() { return env; }
  // Records every level played into the folder, as the game records the player's.
  void recordReplays(const std::filesystem::path& folder) { env.recorder().setFolder(folder); }

 private:
  // The keys and mouse of the next frame, decided from what the game shows now.
  void decide();
  void playLevel();
  void planWalk();
  void walk();
  // Aims at the nearest enemy in sight and clicks when the gun is ready; where that enemy is when
  // it is close enough to back away from.
  std::optional<PathPlanner::Point> fight();
  void backAway(PathPlanner::Point enemy);
  PathPlanner::Point markerGoal();
  // Presses the key only on every other frame, so each press is a new one.
  void tap(int key);
  AnimatedSprite& player();

  TestEnvironment env;
  std::unique_ptr<PathPlanner> planner;  // the running level's walls
  uint32_t plannedLevelLoads = 0;        // the loader's count when the walls were read
  std::vector<PathPlanner::Point> route;
  size_t nextWaypoint = 0;
  std::optional<PathPlanner::Point> routeGoal;
  int32_t frame = 0;
  int32_t lastPlan = 0;
  int32_t lastShot = 0;
  float stuckX = 0.0f;  // where the player was when the stuck check last looked
  float stuckY = 0.0f;
  int32_t stuckCheck = 0;
  int32_t preciseUntil = 0;  // the frame until which the walk steers to within PRECISE_STEER
  int32_t eventsSeen = 0;
  Result result;
};
