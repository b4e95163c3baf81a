#include "support/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/LevelData.h"
#include "game/bots/BotFactory.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "graphics/OverlayImage.h"
#include "graphics/Viewport.h"
#include "platform/KeyCodes.h"
#include "sprites/SpriteManager.h"
#include "script/GridUnit.h"
#include "world/SparseLayer.h"
#include "world/World.h"

namespace {
constexpr float WAYPOINT_REACHED = 1.5f;  // pixels each way
constexpr int32_t REPLAN_FRAMES = 90;     // a walk is planned again this often, as bots push
constexpr int32_t STUCK_FRAMES = 45;      // frames to move STUCK_DISTANCE before planning again
constexpr float STUCK_DISTANCE = 6.0f;    // pixels
constexpr float PRECISE_STEER = 0.5f;     // pixels each way the player may be off its way when stuck
constexpr int32_t SHOT_INTERVAL = 6;      // frames between clicks: ten shots a second
constexpr int32_t MACHINE_PRESS_FRAMES = 2;  // a key pressed every other frame is a new press each time
// A shot flies 2 pixels a physics step at most (Box2D's cap, one unit a pixel) for 50 steps from
// 37 pixels out, and an enemy coming on meets it as far again: one farther off is not shot at,
// which would only spend rounds.
constexpr float SHOT_RANGE = 37.0f + 2.0f * 2.0f * 50.0f;  // pixels
constexpr float SHOT_SPEED = 120.0f;      // pixels per second, the player's shots as they fly
constexpr float FRAMES_PER_SECOND = 60.0f;
constexpr float BACK_AWAY_DISTANCE = 200.0f;  // pixels: a closer enemy is shot while backing away
constexpr float ROOM = 20.0f;                 // pixels of free way needed to back away
// Pixels: an enemy this close (no wall tile fits between) is shot at even where a box of the
// player's size would graze a wall on the way, as a player shoots what is upon them in a passage.
constexpr float POINT_BLANK = 40.0f;
constexpr int32_t FOG_NEVER_SEEN = 255;  // a fog cell's alpha until the player first comes near
// Pixels along the guide arrow to the point walked to while the marker is out of sight; it is
// chosen anew when the arrow points more than ARROW_TURN away from it or the point is near.
constexpr float ARROW_AHEAD = 2000.0f;
constexpr float ARROW_TURN = 0.5f;  // radians: about two of the arrow's steps
constexpr float ARROW_GOAL_NEAR = 96.0f;
constexpr int32_t FREE_NODE_SEARCH = 8;  // rings of nodes searched for a free one near a goal
constexpr float DEGREES = static_cast<float>(M_PI) / 180.0f;
}  // namespace

Autopilot::Autopilot(uint32_t seed, const std::filesystem::path& contentFolder)
    : Autopilot(seed, contentFolder, Options{}) {}

Autopilot::Autopilot(uint32_t seed, const std::filesystem::path& contentFolder, Options chosen)
    : env(TestEnvironment::shippedGame(contentFolder)),
      options(chosen),
      sight(chosen.humanPace ? REACTION_FRAMES : 0, chosen.humanPace),
      aimRandom(seed),
      recentSteps(chosen.humanPace ? REACTION_FRAMES : 0) {
  env.loadShippedGame();
  env.factory().getRandom().fixSeed(seed);
  env.settings().values().difficulty = chosen.difficulty;
  lastTapOf.fill(std::numeric_limits<int32_t>::min() / 2);
}

Autopilot::~Autopilot() = default;

AnimatedSprite& Autopilot::player() { return env.sprites().getPlayer(); }

Autopilot::Result Autopilot::play(const std::function<bool(TestEnvironment&)>& stopAt, std::optional<int32_t> frameLimit) {
  const int32_t limit = frameLimit.value_or(options.humanPace ? HUMAN_FRAME_LIMIT : FRAME_LIMIT);
  Game& game = env.game();
  game.startLoop();
  // Start, clicked as a player clicks it: down on the button, then up.
  const MousePoint start = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START);
  env.pollMouse(start.x, start.y, true);
  game.processGameLogic();
  env.pollMouse(start.x, start.y, false);
  game.processGameLogic();
  for (frame = 0; frame < limit && env.state().isAppActive(); ++frame) {
    const GameState before = env.state().getCurrentState();
    decide();
    env.pollInput();
    game.processGameLogic();
    const GameState after = env.state().getCurrentState();
    if (before == GS_GAME_IN_PROGRESS && (after == GS_OBJECTIVE || after == GS_LEVEL_COMPLETE)) {
      result.hitPointsAtMarkers.push_back(player().getProperties().hitPoints);
    }
    if (before == GS_GAME_IN_PROGRESS && after == GS_LEVEL_COMPLETE) result.levelEnds.push_back(frame);
    if (after == GS_GAME_END) result.finished = true;
    if (after == GS_GAME_OVER) result.gameOver = true;
    if (after == GS_GAME_END || after == GS_GAME_OVER || (stopAt && stopAt(env))) break;
  }
  result.frames = frame;
  return result;
}

void Autopilot::decide() {
  ScriptedInput& input = env.input();
  input.keys.fill(false);
  tappedThisFrame = false;
  const AutopilotSight::Frame& seen = sight.look(env);
  if (seen.objectiveShown) tap(KeyCodes::TAB);
  if (seen.inProgress) playLevel(seen);
  rememberWalk();
}

void Autopilot::tap(int key) {
  const int32_t pressFrames = options.humanPace ? HUMAN_PRESS_FRAMES : MACHINE_PRESS_FRAMES;
  // A person presses a key once and waits to see what it did before pressing it again.
  const int32_t waitFrames = options.humanPace ? REACTION_FRAMES : 0;
  if (frame % pressFrames != 0 || frame - lastTapOf[static_cast<size_t>(key)] <= waitFrames) return;
  if (options.humanPace && tappedThisFrame) return;
  env.input().keys[key] = true;
  lastTapOf[static_cast<size_t>(key)] = frame;
  tappedThisFrame = true;
}

void Autopilot::playLevel(const AutopilotSight::Frame& seen) {
  readWalls();
  if (seen.helpersLeft > 0) tap(KeyCodes::SPACE);
  if (seen.ammoInClip == 0 && seen.ammoReserve > 0) tap('R');
  const Place here = whereNow(seen);
  const std::optional<Point> threat = fight(seen);
  if (threat) {
    backAway(seen, here, *threat);
    return;
  }
  walk(seen, here);
}

void Autopilot::readWalls() {
  if (env.loader().getLevelsLoaded() != plannedLevelLoads) {
    GameStateManager& states = env.state();
    levelWalls = std::make_unique<ReachabilityMap>(
        ReachabilityMap::wallsOf(parseLevel(states.getLevels().at(states.getCurrentLevel()).file)));
    plannedLevelLoads = env.loader().getLevelsLoaded();
    uncoveredCells = -1;
    planner.reset();
    route.clear();
    routeGoal.reset();
  }
  if (!options.humanPace) {
    if (!planner) planner = std::make_unique<PathPlanner>(*levelWalls);
    return;
  }
  const int32_t cells = uncoveredFogCells();
  if (planner && cells == uncoveredCells) return;
  uncoveredCells = cells;
  planner = std::make_unique<PathPlanner>(uncoveredWalls());
  routeGoal.reset();  // planned again over what is known now
}

int32_t Autopilot::uncoveredFogCells() {
  const World& world = env.state().getLevel()->getWorld();
  int32_t cells = 0;
  for (int32_t column = 0; column < world.getFogColumns(); ++column) {
    for (int32_t row = 0; row < world.getFogRows(); ++row) {
      const OverlayImage* cell = world.fogCellAt(column, row);
      cells += cell && cell->alpha < FOG_NEVER_SEEN ? 1 : 0;
    }
  }
  return cells;
}

bool Autopilot::isUncovered(int32_t x, int32_t y) {
  const World& world = env.state().getLevel()->getWorld();
  const SparseLayer* fog = world.getFogOfWar();
  const int32_t cellSize = fog && fog->getNumberOfOverlayImages() > 0 ? fog->getOverlayImage(0).width : 0;
  const OverlayImage* cell = cellSize > 0 && x >= 0 && y >= 0 ? world.fogCellAt(x / cellSize, y / cellSize) : nullptr;
  return !cell || cell->alpha < FOG_NEVER_SEEN;
}

ReachabilityMap Autopilot::uncoveredWalls() {
  const int32_t columns = levelWalls->getWidth() / GRID_UNIT;
  const int32_t rows = levelWalls->getHeight() / GRID_UNIT;
  std::vector<bool> walls(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int32_t column = 0; column < columns; ++column) {
    for (int32_t row = 0; row < rows; ++row) {
      // A wall whose corner lies in a fog cell never uncovered is not known: taken for open ground.
      walls[static_cast<size_t>(column + row * columns)] =
          isUncovered(column * GRID_UNIT, row * GRID_UNIT) && levelWalls->isCollidable(column, row);
    }
  }
  return ReachabilityMap(columns, rows, std::move(walls));
}

Autopilot::Place Autopilot::whereNow(const AutopilotSight::Frame& seen) const {
  // Each step slides along the walls known, as the player's body does.
  const ReachabilityMap& walls = planner->getWalls();
  const auto free = [&walls](float x, float y) {
    return walls.isFree(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))) &&
           walls.isFree(static_cast<int32_t>(std::ceil(x)), static_cast<int32_t>(std::ceil(y)));
  };
  Place here{seen.playerX, seen.playerY};
  for (size_t i = 0; i < recentSteps.size(); ++i) {
    const Place& step = recentSteps[(nextStep + i) % recentSteps.size()];
    if (free(here.x + step.x, here.y)) here.x += step.x;
    if (free(here.x, here.y + step.y)) here.y += step.y;
  }
  return here;
}

void Autopilot::rememberWalk() {
  if (recentSteps.empty()) return;
  const ScriptedInput& input = env.input();
  const float x = (input.keys['D'] ? 1.0f : 0.0f) - (input.keys['A'] ? 1.0f : 0.0f);
  const float y = (input.keys['S'] ? 1.0f : 0.0f) - (input.keys['W'] ? 1.0f : 0.0f);
  const float length = std::max(1.0f, std::hypot(x, y));
  const float perFrame = VexmoorKeyEventHandler::WALK_SPEED / FRAMES_PER_SECOND / length;
  recentSteps[nextStep] = Place{x * perFrame, y * perFrame};
  nextStep = (nextStep + 1) % recentSteps.size();
}

void Autopilot::backAway(const AutopilotSight::Frame& seen, Place here, Point enemy) {
  // Away from the enemy as it stood from the player when seen; the room to go is looked for here.
  const float awayX = seen.playerX - static_cast<float>(enemy.x);
  const float awayY = seen.playerY - static_cast<float>(enemy.y);
  // Of the eight directions a player can walk, the one most away from the enemy with room to go.
  int32_t bestX = 0, bestY = 0;
  float best = -std::numeric_limits<float>::max();
  for (int32_t x = -1; x <= 1; ++x) {
    for (int32_t y = -1; y <= 1; ++y) {
      if (x == 0 && y == 0) continue;
      const float length = std::hypot(static_cast<float>(x), static_cast<float>(y));
      const float score = (awayX * static_cast<float>(x) + awayY * static_cast<float>(y)) / length;
      if (score <= best || !planner->isClearLine(here.x, here.y, here.x + static_cast<float>(x) * ROOM,
                                                 here.y + static_cast<float>(y) * ROOM)) {
        continue;
      }
      best = score;
      bestX = x;
      bestY = y;
    }
  }
  ScriptedInput& input = env.input();
  input.keys['D'] = bestX > 0;
  input.keys['A'] = bestX < 0;
  input.keys['S'] = bestY > 0;
  input.keys['W'] = bestY < 0;
}

Autopilot::Point Autopilot::freeNodeNear(float x, float y) const {
  const int32_t step = PathPlanner::NODE_STEP;
  const auto limit = [step](float value, int32_t size) {
    const auto node = static_cast<int32_t>(std::lround(value / static_cast<float>(step))) * step;
    const int32_t margin = (FREE_NODE_SEARCH + 1) * step;  // the search stays inside the world
    return std::clamp(node, margin, std::max(margin, size - margin - step));
  };
  const Point centre{limit(x, levelWalls->getWidth()), limit(y, levelWalls->getHeight())};
  const ReachabilityMap& walls = planner->getWalls();
  for (int32_t ring = 0; ring <= FREE_NODE_SEARCH; ++ring) {
    for (int32_t i = -ring; i <= ring; ++i) {
      for (int32_t j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const Point node{centre.x + i * step, centre.y + j * step};
        if (walls.isFree(node.x, node.y)) return node;
      }
    }
  }
  return centre;
}

std::optional<Autopilot::Point> Autopilot::markerGoal(const AutopilotSight::Frame& seen, Place here) {
  if (seen.levelLoads != soughtLevel || seen.objective != soughtObjective) {
    soughtLevel = seen.levelLoads;
    soughtObjective = seen.objective;
    markerSeen.reset();
    arrowGoal.reset();
  }
  if (seen.marker == AutopilotSight::MarkerSight::SEEN) markerSeen = Place{seen.markerX, seen.markerY};
  if (markerSeen) {
    // Where the player's image has its centre in the middle of the marker's tile: strictly on it,
    // and a node of the walk's grid.
    const AnimatedSpriteType& look = *player().getSpriteType();
    const auto node = [](float value) {
      return static_cast<int32_t>(std::lround(value / PathPlanner::NODE_STEP)) * PathPlanner::NODE_STEP;
    };
    return Point{node(markerSeen->x + TileEventScript::MARKER_TILE_SIZE / 2.0f - look.getTextureWidth() / 2.0f),
                 node(markerSeen->y + TileEventScript::MARKER_TILE_SIZE / 2.0f - look.getTextureHeight() / 2.0f)};
  }
  if (seen.marker == AutopilotSight::MarkerSight::ARROW &&
      (!arrowGoal ||
       std::fabs(std::remainder(seen.arrowAngle - std::atan2(arrowGoal->y - here.y, arrowGoal->x - here.x),
                                2.0f * static_cast<float>(M_PI))) > ARROW_TURN ||
       std::hypot(arrowGoal->x - here.x, arrowGoal->y - here.y) < ARROW_GOAL_NEAR)) {
      arrowGoal = Place{here.x + std::cos(seen.arrowAngle) * ARROW_AHEAD, here.y + std::sin(seen.arrowAngle) * ARROW_AHEAD};
  }
  if (!arrowGoal) return std::nullopt;
  return freeNodeNear(arrowGoal->x, arrowGoal->y);
}

void Autopilot::planWalk(Place here, Point goal) {
  routeGoal = goal;
  // A person who meets walls on the way the arrow points goes as near as they let it.
  const PathPlanner::Unexplored unexplored = [this](Point node) { return !isUncovered(node.x, node.y); };
  route = planner->walk(here.x, here.y, goal, options.humanPace ? unexplored : PathPlanner::Unexplored{})
              .value_or(std::vector<Point>{});
  nextWaypoint = 0;
  lastPlan = frame;
}

void Autopilot::walk(const AutopilotSight::Frame& seen, Place here) {
  const std::optional<Point> goal = markerGoal(seen, here);
  if (!goal) return;
  // Stuck is seen on the screen: the player has not moved for a while, whatever keys were held.
  bool stuck = false;
  if (frame - stuckCheck >= STUCK_FRAMES) {
    stuck = std::hypot(seen.playerX - stuckX, seen.playerY - stuckY) < STUCK_DISTANCE;
    stuckX = seen.playerX;
    stuckY = seen.playerY;
    stuckCheck = frame;
  }
  if (stuck) {
    // The steps held since did not happen either: the player is where it was seen.
    std::fill(recentSteps.begin(), recentSteps.end(), Place{});
    here = Place{seen.playerX, seen.playerY};
  }
  const bool goalMoved = !routeGoal || routeGoal->x != goal->x || routeGoal->y != goal->y;
  if (goalMoved || stuck || frame - lastPlan >= REPLAN_FRAMES) planWalk(here, *goal);
  // Stuck on a wall's corner in a tight passage: line up with the way exactly for a while.
  if (stuck) preciseUntil = frame + STUCK_FRAMES;
  const float steer = frame < preciseUntil ? PRECISE_STEER : WAYPOINT_REACHED;
  const auto near = [&here](const Point& point) {
    return std::fabs(static_cast<float>(point.x) - here.x) <= WAYPOINT_REACHED &&
           std::fabs(static_cast<float>(point.y) - here.y) <= WAYPOINT_REACHED;
  };
  while (nextWaypoint < route.size() && near(route[nextWaypoint])) ++nextWaypoint;
  // At the end of a walk that stopped short of the point along the arrow: a new point, from here.
  const Point target = nextWaypoint < route.size() ? route[nextWaypoint] : *goal;
  const float dx = static_cast<float>(target.x) - here.x;
  const float dy = static_cast<float>(target.y) - here.y;
  ScriptedInput& input = env.input();
  input.keys['D'] = dx > steer;
  input.keys['A'] = dx < -steer;
  input.keys['S'] = dy > steer;
  input.keys['W'] = dy < -steer;
}

std::optional<Autopilot::Point> Autopilot::fight(const AutopilotSight::Frame& seen) {
  // Distances and lines of fire as the frame seen shows them, the player and the enemies together.
  const Place here{seen.playerX, seen.playerY};
  const AutopilotSight::Enemy* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < seen.enemyCount; ++i) {
    const AutopilotSight::Enemy& enemy = seen.enemies[i];
    const float distance = std::hypot(enemy.x - here.x, enemy.y - here.y);
    if (distance > SHOT_RANGE || distance >= nearestDistance) continue;
    // A shot is a box of the player's size: farther off, it must pass the walls as the player would.
    if (distance > POINT_BLANK && !planner->isClearLine(here.x, here.y, enemy.x, enemy.y)) continue;
    nearest = &enemy;
    nearestDistance = distance;
  }
  if (!nearest) return std::nullopt;
  // Aimed where the enemy will be when the shot arrives.
  const float flight = nearestDistance / SHOT_SPEED * FRAMES_PER_SECOND;  // frames
  const int32_t clickFrames = options.humanPace ? HUMAN_PRESS_FRAMES : SHOT_INTERVAL;
  const bool click = seen.ammoInClip > 0 && frame - lastShot >= clickFrames;
  aimAt(seen, nearest->x + nearest->velocityX / FRAMES_PER_SECOND * flight,
        nearest->y + nearest->velocityY / FRAMES_PER_SECOND * flight, click);
  // Without rounds there is no fight to keep at a distance: walk on.
  if (nearestDistance > BACK_AWAY_DISTANCE || (seen.ammoInClip == 0 && seen.ammoReserve == 0)) return std::nullopt;
  return Point{static_cast<int32_t>(nearest->x), static_cast<int32_t>(nearest->y)};
}

void Autopilot::aimAt(const AutopilotSight::Frame& seen, float x, float y, bool click) {
  ScriptedInput& input = env.input();
  if (click) {
    input.keys[KeyCodes::LEFT_BUTTON] = true;
    lastShot = frame;
    if (options.humanPace) {
      aimError = std::uniform_real_distribution<float>(-AIM_ERROR_DEGREES, AIM_ERROR_DEGREES)(aimRandom) * DEGREES;
    }
  }
  // The mouse where the enemy shows on the screen seen (a shot goes towards the mouse plus the
  // view's corner), turned about the player by the aim's error.
  float aimX = x, aimY = y;
  if (aimError != 0.0f) {
    const float dx = x - seen.playerX, dy = y - seen.playerY;
    aimX = seen.playerX + dx * std::cos(aimError) - dy * std::sin(aimError);
    aimY = seen.playerY + dx * std::sin(aimError) + dy * std::cos(aimError);
  }
  input.mouse = MousePoint{static_cast<int32_t>(std::lround(aimX)) - seen.viewX,
                           static_cast<int32_t>(std::lround(aimY)) - seen.viewY};
}
