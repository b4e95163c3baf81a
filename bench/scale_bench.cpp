// How the frame grows with the map and the bots, played by the scripted player. ScaledLevel:
// generated levels of 60 x 40, 256 x 256 and 1024 x 1024 tiles (walled round, with pillars and
// short wall runs inside) holding 10 to 5000 bots spread over the map, and 500 packed into the
// view where the player starts. WalledLevel: the ruins of the test content (100 x 60 tiles, a
// sixth of them wall: rooms, corridors and long wall runs) holding 1000 to 4900 bots spread over
// its open ground and 500 packed into the view, and four of them in a square holding 5000. Reported: load_ms and load_cpu_ms (reading and
// building the level, its bots and the walls near them and the player; wall and CPU time; the
// game makes the other walls as bodies come near them, in play), load_page_faults (memory new to
// the process that the load touched), warm_up_max_logic_cpu_ms (the slowest frame of logic
// before the timed ones: the physics library's first step pairs up every new body, the walls made
// so far included), and per frame, as medians, logic_ms and logic_cpu_ms (input, update, text and
// lists), draw_ms, and the physics library's own timing of its step (step_ms, and its parts:
// collide, solve, solve_toi for continuous collision, broadphase) and contact_points, the touching
// points the step handed to the game's rules (at most ContactListener::MAX_CONTACT_POINTS);
// logic_mean_ms shows the frames where crowds pile up; load_average is the machine's at the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "FrameClock.h"
#include "data/LevelData.h"
#include "data/WideText.h"
#include "game/content/LevelBuilder.h"
#include "sprites/Bot.h"
#include "sprites/SpriteManager.h"
#include "world/ContactListener.h"
#include "world/Level.h"
#include "world/Physics.h"
#include "world/TiledLayer.h"
#include "support/LevelScene.h"
#include "support/TestEnvironment.h"

namespace {
// The ruins in the three-file form, whose tile, player and event files the scaled levels use.
const std::filesystem::path RUINS = TestEnvironment::FIXTURES / "six_levels/data/levels/ruins";

struct MapSize {
  int32_t columns;
  int32_t rows;
};
constexpr MapSize MAPS[] = {{60, 40}, {256, 256}, {1024, 1024}};
constexpr MapSize RUINS_MAP = {100, 60};
constexpr int32_t TILE = 32;            // pixels, a tile's side
constexpr MapSize VIEW = {32, 24};      // tiles, the 1024 x 768 view
constexpr int WARM_UP_FRAMES = 20;
constexpr int TIMED_FRAMES = 60;
// Values of the shipped tile set: open ground and a wall.
constexpr int GRASS = 0;
constexpr int HEATHER = 1;
constexpr int WALL = 4;
// Shipped bot kinds: random floating and stealth.
constexpr int FLOATING = 3;
constexpr int STEALTH = 4;

using FrameClock::Clock;
using FrameClock::median;
using FrameClock::millisecondsBetween;

// The page faults the process has taken so far that needed no reading from disk: memory new to
// the process, zeroed by the system as it is first touched.
long minorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

bool isWall(const MapSize& map, int32_t column, int32_t row) {
  const bool border = column == 0 || row == 0 || column == map.columns - 1 || row == map.rows - 1;
  const bool pillar = column % 6 == 3 && row % 5 == 2;
  const bool run = row % 16 == 8 && column % 16 >= 2 && column % 16 <= 9;
  return border || pillar || run;
}

// One bot a cell, spread in a scattered order over the open cells (those of no wall in the
// level's tiles) of the area's top-left columns and rows (the whole map, or the view at its
// top-left corner, where the player starts); a quarter are stealth bots. The area holds at least
// as many open cells as bots.
BotPlacements scatterBots(const TiledLayer& tiles, const MapSize& area, int32_t bots) {
  BotPlacements placements;
  const int64_t cells = int64_t{area.columns} * area.rows;
  // The k-th candidate is k * 7919 modulo the cells: 7919 is a prime that divides none of the
  // areas' cell counts, so the candidates visit every cell once before any repeats, and a wall is
  // skipped by taking the next candidate. (Moving on from a wall to the cell beside it would make
  // two candidates land on one cell and the walk fall into a short cycle, stacking the bots.)
  int64_t candidate = 0;
  int64_t cell = 0;
  for (int32_t bot = 0; bot < bots; ++bot) {
    do {
      cell = ++candidate * 7919 % cells;
    } while (tiles.getTile(static_cast<int32_t>(cell / area.columns), static_cast<int32_t>(cell % area.columns)).collidable);
    placements.groups.push_back(BotPlacement{static_cast<uint32_t>(bot % 4 == 3 ? STEALTH : FLOATING), 1,
                                             static_cast<uint32_t>(cell % area.columns),
                                             static_cast<uint32_t>(cell / area.columns)});
  }
  return placements;
}

std::filesystem::path writeGrid(const std::filesystem::path& folder, const MapSize& map) {
  const std::filesystem::path path = folder / "grid.txt";
  std::ofstream grid(path);
  for (int32_t row = 0; row < map.rows; ++row) {
    for (int32_t column = 0; column < map.columns; ++column) {
      const int value = isWall(map, column, row) ? WALL : (column + row) % 3 == 0 ? HEATHER : GRASS;
      grid << (column ? "," : "") << '0' << value;
    }
    grid << '\n';
  }
  return path;
}

// Writes the level's files round the tile grid into the folder and returns the path of its init
// file. The tile images, player and event marker are the Ruins ones. The bot file is empty: its
// cells hold two digits, so it cannot name the columns and rows of the larger maps.
std::filesystem::path writeLevel(const std::filesystem::path& folder, const MapSize& map,
                                 const std::filesystem::path& grid) {
  {
    std::ofstream layer(folder / "layer.txt");
    layer << "TILE_GRID_FILE:" << grid.string() << "\nNUM_COLUMNS:" << map.columns << "\nNUM_ROWS:" << map.rows
          << "\nTILE_WIDTH:32\nTILE_HEIGHT:32\nZ_LAYER:0\n"
          << "TILE_TEXTURES_FILE:" << (RUINS / "RuinsTileTextures.txt").string()
          << "\nCOLLIDABLE_TILES_FILE:" << (RUINS / "RuinsCollidableTiles.txt").string() << "\n"
          << "FOG_OF_WAR_IMAGE_PATH:textures/world/fog.png";
  }
  std::ofstream(folder / "bots.txt").flush();
  const std::filesystem::path init = folder / "level.txt";
  std::ofstream level(init);
  level << "TILE_LAYER_PATH:" << (folder / "layer.txt").string()
        << "\nPLAYER_PATH:" << (RUINS / "RuinsPlayer.txt").string() << "\nDOG_BOT_LOCATIONS:" << (folder / "bots.txt").string()
        << "\nEVENTS_PATH:" << (RUINS / "RuinsEvents.txt").string();
  return init;
}

// A folder of the process's own for the level's files, gone with it.
struct LevelFolder {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vexmoor-scale-" + std::to_string(getpid()));
  LevelFolder() { std::filesystem::create_directories(path); }
  ~LevelFolder() { std::filesystem::remove_all(path); }
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;
};

// Loads the level, places the bots, plays the timed frames and reports; the benchmark's
// arguments: the number of bots and whether they are packed into the view at the player's start
// (1) or spread over the map (0) are its second and third.
void playCrowd(benchmark::State& state, const std::filesystem::path& levelFile, const std::string& name) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const auto bots = static_cast<int32_t>(state.range(1));
  const bool packed = state.range(2) != 0;
  LevelScene scene(VIEW.columns * TILE, VIEW.rows * TILE);
  const long faultsBefore = minorPageFaults();
  const FrameClock::Stamp loadStart;
  scene.startLevel(L"Scaled", WideText::widen(levelFile.string()));
  const FrameClock::Span loaded = FrameClock::between(loadStart, FrameClock::Stamp());
  Level& level = *scene.game().getLevel();
  const auto& tiles = dynamic_cast<const TiledLayer&>(*level.getWorld().getLayers().front());
  const MapSize map{tiles.getColumns(), tiles.getRows()};
  // The bots are placed as the loader places a level file's bots, right after the load: a file
  // holds at most MAX_BOTS of them, and only in the first 100 columns and rows.
  const BotPlacements placements = scatterBots(tiles, packed ? VIEW : map, bots);
  const FrameClock::Stamp placingStart;
  // The bots go into a new physics world before its walls are made, as a level file's bots are
  // made before the load makes the walls near them.
  LevelBuilder(scene.environment().factory()).placeBots(level, placements);
  level.getPhysics().resetPhysicsWorld();
  for (Bot* bot : level.getSprites().getBots()) level.getPhysics().createBotBody(*bot);
  level.getPhysics().createTileBodies();
  const FrameClock::Span placed = FrameClock::between(placingStart, FrameClock::Stamp());
  const long loadFaults = minorPageFaults() - faultsBefore;
  int32_t frame = 0;
  double slowestWarmUpLogicCpu = 0.0;
  for (; frame < WARM_UP_FRAMES; ++frame) {
    const FrameClock::Stamp start;
    scene.runLogic(frame);
    slowestWarmUpLogicCpu = std::max(slowestWarmUpLogicCpu, FrameClock::between(start, FrameClock::Stamp()).cpu);
    scene.draw();
  }
  std::vector<double> logic, logicCpu, draw, step, toi, collide, solve, broadPhase, points;
  double logicTotal = 0.0;
  Physics& levelPhysics = scene.game().getLevel()->getPhysics();
  const b2World& physics = levelPhysics.getWorld();
  for (auto _ : state) {
    const FrameClock::Stamp start;
    scene.runLogic(frame++);
    const FrameClock::Stamp updated;
    scene.draw();
    const FrameClock::Span logicSpan = FrameClock::between(start, updated);
    logic.push_back(logicSpan.wall);
    logicCpu.push_back(logicSpan.cpu);
    logicTotal += logicSpan.wall;
    draw.push_back(millisecondsBetween(updated.wall, Clock::now()));
    // The physics library's own timing of its step's parts (wall time).
    const b2Profile& profile = physics.GetProfile();
    step.push_back(profile.step);
    toi.push_back(profile.solveTOI);
    collide.push_back(profile.collide);
    solve.push_back(profile.solve);
    broadPhase.push_back(profile.broadphase);
    points.push_back(levelPhysics.getContactListener().getContactPointCount());
  }
  state.counters["load_ms"] = loaded.wall + placed.wall;
  state.counters["load_cpu_ms"] = loaded.cpu + placed.cpu;
  state.counters["load_page_faults"] = static_cast<double>(loadFaults);
  state.counters["warm_up_max_logic_cpu_ms"] = slowestWarmUpLogicCpu;
  state.counters["logic_ms"] = median(logic);
  state.counters["logic_cpu_ms"] = median(logicCpu);
  state.counters["logic_mean_ms"] = logicTotal / static_cast<double>(logic.size());
  state.counters["draw_ms"] = median(draw);
  state.counters["step_ms"] = median(step);
  state.counters["step_toi_ms"] = median(toi);
  state.counters["step_collide_ms"] = median(collide);
  state.counters["step_solve_ms"] = median(solve);
  state.counters["step_broadphase_ms"] = median(broadPhase);
  state.counters["contact_points"] = median(points);
  state.counters["load_average"] = FrameClock::loadAverage();
  state.SetLabel(name + " " + std::to_string(map.columns) + "x" + std::to_string(map.rows) + " tiles, " +
                 std::to_string(bots) + (packed ? " bots packed in the view" : " bots"));
}

void ScaledLevel(benchmark::State& state) {
  const MapSize& map = MAPS[state.range(0)];
  const LevelFolder folder;
  playCrowd(state, writeLevel(folder.path, map, writeGrid(folder.path, map)), "generated");
}

// The ruins' grid, its copies side by side and one under the other (copies x copies of it), in
// the same level files as the generated maps: the ruins' three files name their others relative
// to a content folder the benchmark's game does not have.
std::filesystem::path writeRuinsGrid(const std::filesystem::path& folder, int32_t copies) {
  const std::filesystem::path path = folder / "ruins.txt";
  std::ifstream ruins(RUINS / "RuinsTileGrid.txt");
  std::vector<std::string> rows;
  for (std::string row; std::getline(ruins, row);) rows.push_back(row);
  std::ofstream grid(path);
  for (int32_t down = 0; down < copies; ++down) {
    for (const std::string& row : rows) {
      for (int32_t across = 0; across < copies; ++across) grid << (across ? "," : "") << row;
      grid << '\n';
    }
  }
  return path;
}

void WalledLevel(benchmark::State& state) {
  const auto copies = static_cast<int32_t>(state.range(0));
  const LevelFolder folder;
  const MapSize map{RUINS_MAP.columns * copies, RUINS_MAP.rows * copies};
  playCrowd(state, writeLevel(folder.path, map, writeRuinsGrid(folder.path, copies)), "ruins");
}

}  // namespace

// Arguments: the map (0 to 2), the number of bots and whether they are packed into the view at the
// player's start (1) or spread over the map (0). The 60 x 40 map has about 2000 open cells of a
// bot's size: it takes up to 1000 bots, not 5000; the view about 650.
BENCHMARK(ScaledLevel)
    ->ArgsProduct({{0}, {10, 100, 1000}, {0}})
    ->ArgsProduct({{1, 2}, {10, 20, 100, 1000, 5000}, {0}})
    ->ArgsProduct({{1}, {500}, {1}})
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

// Arguments: the ruins' copies across and down (1 or 2), then as above. The ruins have 4942 open
// cells, one bot's each: they take 4900 bots, not 5000, and so are all but full; their view (the
// 32 x 24 tiles at the top left) has 629. Four of them, 200 x 120 tiles, hold 5000 bots about as
// thinly as one holds 1000 and a quarter.
BENCHMARK(WalledLevel)
    ->ArgsProduct({{1}, {1000, 2500, 4900}, {0}})
    ->ArgsProduct({{2}, {5000}, {0}})
    ->ArgsProduct({{1}, {500}, {1}})
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);
