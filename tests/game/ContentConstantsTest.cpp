#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "game/content/LevelBuilder.h"
#include "script/GridUnit.h"
#include "world/Physics.h"
#include "script/TileEventScript.h"

namespace {

// "NAME = number" lines of the content generators' constants module, by name.
std::map<std::string, double> pythonConstants() {
  std::ifstream module(VEXMOOR_ASSETS_DIR "/../tools/vexmoor_constants.py");
  EXPECT_TRUE(module.is_open()) << "tools/vexmoor_constants.py";
  const std::regex assignment(R"(^([A-Z_]+) = ([0-9.]+)\s*(#.*)?$)");
  std::map<std::string, double> values;
  std::smatch match;
  for (std::string line; std::getline(module, line);) {
    if (std::regex_match(line, match, assignment)) values[match[1]] = std::stod(match[2]);
  }
  return values;
}

// The generators draw the levels, fog and objectives with these numbers and check reachability
// with the same boxes the physics uses; each must equal the game's own.
TEST(ContentConstants, ThePythonGeneratorsUseTheGamesValues) {
  const std::map<std::string, double> expected = {
      {"GRID_UNIT", GRID_UNIT},
      {"PLAYER_BOX", LevelBuilder::PLAYER_BOX_SIZE},
      {"WALL_HALF_EXTENT", Physics::TILE_HALF_EXTENT},
      {"FOG_CELL", LevelBuilder::FOG_CELL_SIZE},
      {"EVENTS_PER_LEVEL", TileEventScript::EVENTS_PER_LEVEL},
  };
  EXPECT_EQ(pythonConstants(), expected);
}

}  // namespace
