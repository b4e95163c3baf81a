#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "game/save/Settings.h"
#include "script/GridUnit.h"
#include "world/Tile.h"

class BotFactory;
class PlayContext;
class ScriptRunJournal;
class Level;
class TextureManager;

// Builds a running level from its parsed files: the world's tiled layer and fog, the player, the
// bots (from the session's pools) and the event layer. Images go through the world texture manager.
class LevelBuilder {
 public:
  static constexpr int32_t FOG_CELL_SIZE = 128;       // pixels, a square fog image
  static constexpr float PLAYER_BOX_SIZE = 32.0f;     // pixels, the player's collision box side
  static constexpr int16_t PLAYER_HIT_POINTS = 100;   // at the start of each level
  static constexpr uint16_t PLAYER_AMMO_RESERVE = 180;  // rounds, besides a full clip
  static constexpr uint16_t CLIP_SIZE = 30;             // rounds: a full clip, and each reload's

  // The pools the bots come from outlive the builder.
  explicit LevelBuilder(BotFactory& bots) : bots(bots) {}

  // A new level at that index of the level list: the game's contact rules, every part, and the
  // level's tile-event script run once. Its tile bodies are left to the state manager.
  // The level keeps the difficulty it is built with until it goes.
  // The script's runs go to the journal (not owned; null: none).
  std::unique_ptr<Level> build(PlayContext& play, uint32_t index, const LevelData& data,
                               Settings::Difficulty difficulty, ScriptRunJournal* scriptJournal = nullptr);

  // The ground, the decorations over it, then the fog.
  static void addTiledLayer(Level& level, TextureManager& textures, const TiledLayerData& layer,
                            const std::vector<Decoration>& decorations = {});
  // Loads the tile images in grid-value order. Returns, for each grid value, the tile it stands
  // for: its texture id and whether it is a wall.
  static std::vector<Tile> loadTiles(TextureManager& textures, const TileSet& tiles);
  static void addDecorations(Level& level, const std::vector<Tile>& tileOfValue,
                             const std::vector<Decoration>& decorations);
  static void addFogOfWar(Level& level, TextureManager& textures, int32_t numColumns, int32_t numRows,
                          const std::wstring& imagePath);
  static void setUpPlayer(Level& level, TextureManager& textures, const PlayerData& player);
  // The pools' next batch, then the bots placed.
  void addBots(Level& level, TextureManager& textures, const BotPlacements& placements);
  // Places each group's bots from the pools, of the types they were built with for the level.
  void placeBots(Level& level, const BotPlacements& placements);
  // Before the level goes: its bots in play back to the pools (or, helpers, lost with it).
  void takeBack(Level& level);
  // The event layer with the tile events' marker; runs the level's script for its first event.
  static void addEvents(Level& level, TextureManager& textures, const std::wstring& eventTileImagePath);

 private:
  BotFactory& bots;
};
