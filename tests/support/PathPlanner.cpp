#include "support/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>


namespace {
constexpr float CHECK_STEP = 2.0f;  // pixels between the positions checked along a line
constexpr int32_t NEIGHBOURS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Calls the check at points along the line, both ends included, until it says stop.
bool allAlong(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& check) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(length / CHECK_STEP)));
  for (int32_t i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!check(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)) return false;
  }
  return true;
}
}  // namespace

bool PathPlanner::isClearLine(float x0, float y0, float x1, float y1) const {
  return allAlong(x0, y0, x1, y1, [this](float x, float y) {
    // A free position for the real player is one whose rounded neighbours are free: the box test
    // of the map works in whole pixels.
    return walls.isFree(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))) &&
           walls.isFree(static_cast<int32_t>(std::ceil(x)), static_cast<int32_t>(std::ceil(y)));
  });
}

std::optional<std::vector<PathPlanner::Point>> PathPlanner::walk(float fromX, float fromY, Point to,
                                                                 const Unexplored& unexplored) const {
  const int32_t columns = walls.getWidth() / NODE_STEP + 1;
  const int32_t rows = walls.getHeight() / NODE_STEP + 1;
  const auto index = [columns](int32_t i, int32_t j) { return static_cast<size_t>(i + j * columns); };
  const auto freeNode = [this](int32_t i, int32_t j) { return walls.isFree(i * NODE_STEP, j * NODE_STEP); };
  if (to.x % NODE_STEP != 0 || to.y % NODE_STEP != 0 || (!unexplored && !freeNode(to.x / NODE_STEP, to.y / NODE_STEP))) {
    return std::nullopt;
  }
  const int32_t goalI = to.x / NODE_STEP;
  const int32_t goalJ = to.y / NODE_STEP;
  const auto estimate = [&](int32_t i, int32_t j) {
    return static_cast<float>(NODE_STEP) * std::hypot(static_cast<float>(i - goalI), static_cast<float>(j - goalJ));
  };
  std::vector<float> cost(static_cast<size_t>(columns) * static_cast<size_t>(rows), INFINITY);
  std::vector<int64_t> cameFrom(cost.size(), -1);
  using Entry = std::pair<float, int64_t>;  // estimated total, node index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  // Starts: the nodes around the player that it can step to in a straight line.
  const auto baseI = static_cast<int32_t>(std::floor(fromX / NODE_STEP));
  const auto baseJ = static_cast<int32_t>(std::floor(fromY / NODE_STEP));
  for (int32_t i = baseI - 1; i <= baseI + 2; ++i) {
    for (int32_t j = baseJ - 1; j <= baseJ + 2; ++j) {
      if (i < 0 || j < 0 || i >= columns || j >= rows || !freeNode(i, j)) continue;
      const auto x = static_cast<float>(i * NODE_STEP);
      const auto y = static_cast<float>(j * NODE_STEP);
      if (!isClearLine(fromX, fromY, x, y)) continue;
      const float start = std::hypot(x - fromX, y - fromY);
      if (start < cost[index(i, j)]) {
        cost[index(i, j)] = start;
        open.emplace(start + estimate(i, j), static_cast<int64_t>(index(i, j)));
      }
    }
  }
  const auto walkTo = [&cameFrom, columns](int64_t node) {
    std::vector<Point> points;
    for (int64_t at = node; at >= 0; at = cameFrom[static_cast<size_t>(at)]) {
      points.push_back({static_cast<int32_t>(at % columns) * NODE_STEP, static_cast<int32_t>(at / columns) * NODE_STEP});
    }
    std::reverse(points.begin(), points.end());
    return points;
  };
  // Of the nodes reached, the one nearest the goal, and the unexplored one of the least cost and
  // estimate together.
  int64_t closest = -1;
  float closestEstimate = INFINITY;
  int64_t frontier = -1;
  float frontierTotal = INFINITY;
  while (!open.empty()) {
    const auto [total, node] = open.top();
    open.pop();
    const auto i = static_cast<int32_t>(node % columns);
    const auto j = static_cast<int32_t>(node / columns);
    if (total > cost[static_cast<size_t>(node)] + estimate(i, j) + 0.001f) continue;  // a stale entry
    if (i == goalI && j == goalJ) return walkTo(node);
    if (estimate(i, j) < closestEstimate) {
      closestEstimate = estimate(i, j);
      closest = node;
    }
    if (unexplored && total < frontierTotal && unexplored(Point{i * NODE_STEP, j * NODE_STEP})) {
      frontierTotal = total;
      frontier = node;
    }
    for (const auto& [di, dj] : NEIGHBOURS) {
      const int32_t ni = i + di;
      const int32_t nj = j + dj;
      if (ni < 0 || nj < 0 || ni >= columns || nj >= rows || !freeNode(ni, nj)) continue;
      // The boxes of a step's two ends (and, for a diagonal, of both sides) cover every box in
      // between, so free ends make a free step; a diagonal needs both sides free.
      if (di != 0 && dj != 0 && (!freeNode(i + di, j) || !freeNode(i, j + dj))) continue;
      const float step = (di != 0 && dj != 0) ? NODE_STEP * std::sqrt(2.0f) : static_cast<float>(NODE_STEP);
      const float reached = cost[static_cast<size_t>(node)] + step;
      if (reached >= cost[index(ni, nj)]) continue;
      cost[index(ni, nj)] = reached;
      cameFrom[index(ni, nj)] = node;
      open.emplace(reached + estimate(ni, nj), static_cast<int64_t>(index(ni, nj)));
    }
  }
  if (unexplored && frontier >= 0) return walkTo(frontier);
  if (unexplored && closest >= 0) return walkTo(closest);
  return std::nullopt;
}
