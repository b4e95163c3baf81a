"""The numbers the content generators share with the game. Each has its one place on the C++ side,
named beside it; tests/game/ContentConstantsTest.cpp reads this file and checks that they agree."""

GRID_UNIT = 32  # pixels: GRID_UNIT (src/script/GridUnit.h), a tile, an event marker, a bot placement
PLAYER_BOX = 32  # pixels: LevelBuilder::PLAYER_BOX_SIZE, the side of the player's collision box
WALL_HALF_EXTENT = 15  # pixels: Physics::TILE_HALF_EXTENT, half the side of a wall tile's box
FOG_CELL = 128  # pixels: LevelBuilder::FOG_CELL_SIZE, the side of a fog image
EVENTS_PER_LEVEL = 3  # TileEventScript::EVENTS_PER_LEVEL, the objectives of a level
