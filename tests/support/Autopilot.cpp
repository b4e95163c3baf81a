#include "support/Autopilot.h"

#include <cmath>
#include <limits>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/LevelData.h"
#include "game/bots/BotFactory.h"
#include "graphics/GameGraphics.h"
#include "graphics/OverlayImage.h"
#include "graphics/Viewport.h"
#include "platform/KeyCodes.h"
#include "sprites/Bot.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"
#include "world/TileEventScript.h"

namespace {
constexpr float WAYPOINT_REACHED = 1.5f;  // pixels each way
constexpr int32_t REPLAN_FRAMES = 90;     // a walk is planned again this often, as bots push
constexpr int32_t STUCK_FRAMES = 45;      // frames to move STUCK_DISTANCE before planning again
constexpr float STUCK_DISTANCE = 6.0f;    // pixels
constexpr float PRECISE_STEER = 0.5f;     // pixels each way the player may be off its way when stuck
constexpr int32_t SHOT_INTERVAL = 6;      // frames between clicks: ten shots a second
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
constexpr int32_t HALF_MARKER = TileEventScript::MARKER_TILE_SIZE / 2;
}  // namespace

Autopilot::Autopilot(uint32_t seed, const std::filesystem::path& contentFolder)
    : env(TestEnvironment::shippedGame(contentFolder)) {
  env.loadShippedGame();
  env.factory().getRandom().fixSeed(seed);
}

Autopilot::~Autopilot() = default;

AnimatedSprite& Autopilot::player() { return env.sprites().getPlayer(); }

Autopilot::Result Autopilot::play(const std::function<bool(TestEnvironment&)>& stopAt, int32_t frameLimit) {
  Game& game = env.game();
  game.startLoop();
  // Start, clicked as a player clicks it: down on the button, then up.
  const MousePoint start = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START);
  env.pollMouse(start.x, start.y, true);
  game.processGameLogic();
  env.pollMouse(start.x, start.y, false);
  game.processGameLogic();
  for (frame = 0; frame < frameLimit && env.state().isAppActive(); ++frame) {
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
    if (after == GS_GAME_END || after == GS_GAME_OVER || (stopAt && stopAt(env))) break;
  }
  result.frames = frame;
  return result;
}

void Autopilot::decide() {
  ScriptedInput& input = env.input();
  input.keys.fill(false);
  if (env.state().isObjectiveShown()) tap(KeyCodes::TAB);
  if (env.state().isGameInProgress()) playLevel();
}

void Autopilot::tap(int key) { env.input().keys[key] = frame % 2 == 0; }

void Autopilot::playLevel() {
  if (env.loader().getLevelsLoaded() != plannedLevelLoads) {
    GameStateManager& states = env.state();
    planner = std::make_unique<PathPlanner>(
        ReachabilityMap::wallsOf(parseLevel(states.getLevelFile(states.getCurrentLevel()))));
    plannedLevelLoads = env.loader().getLevelsLoaded();
    route.clear();
    routeGoal.reset();
  }
  const SpriteProperties& me = player().getProperties();
  if (env.factory().helperPoolSize() > 0) tap(KeyCodes::SPACE);
  if (me.ammoInClip == 0 && me.ammoReserve > 0) tap('R');
  const std::optional<PathPlanner::Point> threat = fight();
  if (threat) {
    backAway(*threat);
    return;
  }
  walk();
}

void Autopilot::backAway(PathPlanner::Point enemy) {
  const SpriteProperties& me = player().getProperties();
  const float awayX = me.x - static_cast<float>(enemy.x);
  const float awayY = me.y - static_cast<float>(enemy.y);
  // Of the eight directions a player can walk, the one most away from the enemy with room to go.
  int32_t bestX = 0, bestY = 0;
  float best = -std::numeric_limits<float>::max();
  for (int32_t x = -1; x <= 1; ++x) {
    for (int32_t y = -1; y <= 1; ++y) {
      if (x == 0 && y == 0) continue;
      const float length = std::hypot(static_cast<float>(x), static_cast<float>(y));
      const float score = (awayX * static_cast<float>(x) + awayY * static_cast<float>(y)) / length;
      if (score <= best || !planner->isClearLine(me.x, me.y, me.x + static_cast<float>(x) * ROOM, me.y + static_cast<float>(y) * ROOM)) continue;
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

PathPlanner::Point Autopilot::markerGoal() {
  // Where the player's image has its centre in the middle of the marker's tile: strictly on it, and
  // a node of the walk's grid.
  const OverlayImage& marker = *env.state().getTileEvents()->getEventMarker();
  const AnimatedSpriteType& look = *player().getSpriteType();
  return {marker.x + HALF_MARKER - look.getTextureWidth() / 2, marker.y + HALF_MARKER - look.getTextureHeight() / 2};
}

void Autopilot::planWalk() {
  const SpriteProperties& me = player().getProperties();
  routeGoal = markerGoal();
  route = planner->walk(me.x, me.y, *routeGoal).value_or(std::vector<PathPlanner::Point>{});
  nextWaypoint = 0;
  lastPlan = frame;
}

void Autopilot::walk() {
  const SpriteProperties& me = player().getProperties();
  const PathPlanner::Point goal = markerGoal();
  bool stuck = false;
  if (frame - stuckCheck >= STUCK_FRAMES) {
    stuck = std::hypot(me.x - stuckX, me.y - stuckY) < STUCK_DISTANCE;
    stuckX = me.x;
    stuckY = me.y;
    stuckCheck = frame;
  }
  const bool goalMoved = !routeGoal || routeGoal->x != goal.x || routeGoal->y != goal.y;
  if (goalMoved || stuck || frame - lastPlan >= REPLAN_FRAMES) planWalk();
  // Stuck on a wall's corner in a tight passage: line up with the way exactly for a while.
  if (stuck) preciseUntil = frame + STUCK_FRAMES;
  const float steer = frame < preciseUntil ? PRECISE_STEER : WAYPOINT_REACHED;
  const auto near = [&me](const PathPlanner::Point& point) {
    return std::fabs(static_cast<float>(point.x) - me.x) <= WAYPOINT_REACHED &&
           std::fabs(static_cast<float>(point.y) - me.y) <= WAYPOINT_REACHED;
  };
  while (nextWaypoint < route.size() && near(route[nextWaypoint])) ++nextWaypoint;
  const PathPlanner::Point target = nextWaypoint < route.size() ? route[nextWaypoint] : goal;
  const float dx = static_cast<float>(target.x) - me.x;
  const float dy = static_cast<float>(target.y) - me.y;
  ScriptedInput& input = env.input();
  input.keys['D'] = dx > steer;
  input.keys['A'] = dx < -steer;
  input.keys['S'] = dy > steer;
  input.keys['W'] = dy < -steer;
}

std::optional<PathPlanner::Point> Autopilot::fight() {
  const SpriteProperties& me = player().getProperties();
  const Viewport& view = env.viewport();
  const GameGraphics& screen = *env.game().getGraphics();
  const Bot* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const Bot* bot : env.sprites().getBots()) {
    if (bot->getKind() != SpriteKind::RANDOM_FLOATING_BOT && bot->getKind() != SpriteKind::STEALTH_BOT) continue;
    const SpriteProperties& enemy = bot->getProperties();
    // Where the mouse must be to aim at it: a shot goes towards the mouse plus the view's corner.
    const float screenX = enemy.x - static_cast<float>(view.getViewportX());
    const float screenY = enemy.y - static_cast<float>(view.getViewportY());
    const bool onScreen = screenX >= 0.0f && screenY >= 0.0f && screenX < static_cast<float>(screen.getScreenWidth()) &&
                          screenY < static_cast<float>(screen.getScreenHeight());
    const float distance = std::hypot(enemy.x - me.x, enemy.y - me.y);
    if (!onScreen || distance > SHOT_RANGE || distance >= nearestDistance) continue;
    // A shot is a box of the player's size: farther off, it must pass the walls as the player would.
    if (distance > POINT_BLANK && !planner->isClearLine(me.x, me.y, enemy.x, enemy.y)) continue;
    nearest = bot;
    nearestDistance = distance;
  }
  if (!nearest) return std::nullopt;
  // Aimed where the enemy will be when the shot arrives.
  const SpriteProperties& enemy = nearest->getProperties();
  const float flight = nearestDistance / SHOT_SPEED * FRAMES_PER_SECOND;  // frames
  const float aimX = enemy.x + enemy.velocityX / FRAMES_PER_SECOND * flight;
  const float aimY = enemy.y + enemy.velocityY / FRAMES_PER_SECOND * flight;
  ScriptedInput& input = env.input();
  input.mouse = MousePoint{static_cast<int32_t>(std::lround(aimX)) - view.getViewportX(),
                           static_cast<int32_t>(std::lround(aimY)) - view.getViewportY()};
  if (me.ammoInClip > 0 && frame - lastShot >= SHOT_INTERVAL) {
    input.keys[KeyCodes::LEFT_BUTTON] = true;
    lastShot = frame;
  }
  // Without rounds there is no fight to keep at a distance: walk on.
  if (nearestDistance > BACK_AWAY_DISTANCE || (me.ammoInClip == 0 && me.ammoReserve == 0)) return std::nullopt;
  return PathPlanner::Point{static_cast<int32_t>(enemy.x), static_cast<int32_t>(enemy.y)};
}
