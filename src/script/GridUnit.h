#pragma once

#include <cstdint>

// The game's grid unit in world pixels, whatever a level's own tile size: the tile of an event
// marker and of a bot placement, and the tile the fog cells are counted in.
inline constexpr int32_t GRID_UNIT = 32;
