#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "checker/ReachabilityMap.h"

// Shortest walks for the player through a level, by A* over a grid of positions NODE_STEP pixels
// apart, eight neighbours each. A node is a position where the player's box overlaps no wall box,
// and a step between two nodes is taken only when every position along it is free too, so the
// player can follow a walk exactly as the physics sees the walls. Positions are world pixels.
class PathPlanner {
 public:
  static constexpr int32_t NODE_STEP = 16;  // pixels: half a tile, so tile centres are nodes too

  struct Point {
    int32_t x = 0;
    int32_t y = 0;
  };

  explicit PathPlanner(ReachabilityMap walls) : walls(std::move(walls)) {}

  // Whether a node lies where the walker has not looked yet.
  using Unexplored = std::function<bool(Point)>;

  // The walk from the node nearest `from` that the player can step to, to the node `to`, both
  // included; none when `to` is not a free node or cannot be reached. With `unexplored` given, a
  // goal cut off by the walls is walked towards: to the unexplored node reached whose walk and
  // estimate to the goal are least together (the way on is likely there), else to the node
  // nearest the goal; none only when no node is reachable.
  std::optional<std::vector<Point>> walk(float fromX, float fromY, Point to, const Unexplored& unexplored = {}) const;
  // Whether the player's box (or a shot, a box of the same size) stays clear of walls all along
  // the straight line.
  bool isClearLine(float x0, float y0, float x1, float y1) const;
  const ReachabilityMap& getWalls() const { return walls; }

 private:
  ReachabilityMap walls;
};
