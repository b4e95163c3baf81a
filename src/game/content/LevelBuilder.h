#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "sprites/AnimatedSpriteType.h"
#include "world/GridUnit.h"
#include "world/Tile.h"

class Game;

// Builds a level's runtime objects from its parsed files: the world's tiled layer and fog, the
// player, the bots and the event layer. Images go through the world texture manager.
class LevelBuilder {
 public:
  static constexpr int32_t FOG_CELL_SIZE = 128;       // pixels, a square fog image
  static constexpr float PLAYER_BOX_SIZE = 32.0f;     // pixels, the player's collision box side
  static constexpr int16_t PLAYER_HIT_POINTS = 100;   // at the start of each level
  static constexpr uint16_t PLAYER_AMMO_RESERVE = 180;  // rounds, besides a full clip

  // Installs the game's contact rules, builds every part and runs the level's tile-event script once.
  void build(Game& game, const LevelData& level);

  void addTiledLayer(Game& game, const TiledLayerData& layer);
  // Loads the tile images in grid-value order. Returns, for each grid value, the tile it stands
  // for: its texture id and whether it is a wall.
  static std::vector<Tile> loadTiles(Game& game, const TileSet& tiles);
  static void addFogOfWar(Game& game, int32_t numColumns, int32_t numRows, const std::wstring& imagePath);
  void setUpPlayer(Game& game, const PlayerData& player);
  // The pools' next batch, then the bots placed.
  static void addBots(Game& game, const BotPlacements& placements);
  // Places each group's bots from the factory, of the types it built for the level.
  static void placeBots(Game& game, const BotPlacements& placements);
  // The event layer with the tile events' marker; runs the level's script for its first event.
  static void addEvents(Game& game, const std::wstring& eventTileImagePath);

 private:
  std::unique_ptr<AnimatedSpriteType> playerType;  // the running level's player look
};
