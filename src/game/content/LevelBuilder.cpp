/*
 * Builds a running Level from parsed LevelData through one world texture manager, and returns a
 * level's bots to the shared BotFactory when the level goes. build first sets the journal, the
 * difficulty and the contact rules. It then adds, in order, the ground (with decorations and fog),
 * the player, the bots from the factory's pools, the script file and markers, and last the event
 * layer, whose setup runs that script. Most steps are static and touch only the level. The bot
 * steps and the contact rules use the factory the builder holds.
 */
#include "game/content/LevelBuilder.h"

#include <algorithm>
#include <utility>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "graphics/GameGraphics.h"
#include "game/bots/BotFactory.h"
#include "game/content/ContentImage.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/bots/StealthBot.h"
#include "game/rules/VexmoorContactRules.h"
#include "graphics/TextureManager.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"
#include "world/Level.h"
#include "world/Physics.h"
#include "world/SparseLayer.h"
#include "script/TileEventScript.h"
#include "world/TiledLayer.h"
#include "world/World.h"

namespace {
// The player's only animation frame lasts this long, so the idle sequence shows a single image.
constexpr uint32_t PLAYER_FRAME_DURATION = 50;  // game frames
const std::wstring IDLE_STATE = L"IDLE_STATE";
}  // namespace

std::unique_ptr<Level> LevelBuilder::build(PlayContext& play, uint32_t index, const LevelData& data,
                                           Settings::Difficulty difficulty, ScriptRunJournal* scriptJournal) {
  auto level = std::make_unique<Level>(index);
  level->getTileEvents().setJournal(scriptJournal);
  TextureManager& textures = *play.getGraphics()->getWorldTextureManager();
  level->getRun().difficulty = difficulty;
  // The contact rules get the level and the bot factory before any layer or sprite exists.
  level->getPhysics().setContactRules(std::make_unique<VexmoorContactRules>(play, *level, bots));
  addTiledLayer(*level, textures, data.layer, data.decorations);
  setUpPlayer(*level, textures, data.player);
  addBots(*level, textures, data.bots);
  // Set before addEvents, which runs the script file stored here; an empty name leaves the level's
  // own.
  if (!data.scriptFile.empty()) level->setScriptFile(WideText::narrow(data.scriptFile));
  // Markers are placed before the script runs in addEvents.
  level->getTileEvents().placeMarkers(data.markers);
  addEvents(*level, textures, data.eventTileImagePath);
  return level;
}

void LevelBuilder::addTiledLayer(Level& level, TextureManager& textures, const TiledLayerData& data,
                                 const std::vector<Decoration>& decorations) {
  World& world = level.getWorld();
  // World size in pixels: 60 columns of 32-pixel tiles give a 1920-pixel wide world.
  world.setWorldWidth(data.columns * data.tileWidth);
  world.setWorldHeight(data.rows * data.tileHeight);
  auto layer = std::make_unique<TiledLayer>(data.columns, data.rows, data.tileWidth, data.tileHeight, data.z, true);
  const std::vector<Tile> tileOfValue = loadTiles(textures, data.tiles);
  // A short grid stops here; the layer treats the tiles it lacks as empty and passable. A value
  // that names no tile image draws nothing and is passable.
  const size_t tiles = std::min(data.grid.size(), static_cast<size_t>(std::max(data.columns, 0)) *
                                                      static_cast<size_t>(std::max(data.rows, 0)));
  for (size_t i = 0; i < tiles; ++i) {
    layer->addTile(data.grid[i] < tileOfValue.size() ? tileOfValue[data.grid[i]] : Tile{});
  }
  world.addWorldLayer(std::move(layer));
  // Decorations form a layer above the ground only when there are any; the fog follows.
  if (!decorations.empty()) addDecorations(level, tileOfValue, decorations);
  // The fog is sized from the grid and GRID_UNIT, not from the tile size.
  addFogOfWar(level, textures, data.columns, data.rows, data.fogImagePath);
}

std::vector<Tile> LevelBuilder::loadTiles(TextureManager& textures, const TileSet& tiles) {
  // An image that fails keeps its grid value, so the tiles after it still show their own images,
  // and a wall stays a wall even when its image is missing.
  std::vector<Tile> tileOfValue;
  for (const TileType& type : tiles.types) {
    // The index in this vector is the grid value: the first type is value 0.
    tileOfValue.push_back(Tile{textures.loadTexture(type.imagePath, type.region), type.collidable});
  }
  textures.reportUncutTiles();
  return tileOfValue;
}

void LevelBuilder::addDecorations(Level& level, const std::vector<Tile>& tileOfValue,
                                  const std::vector<Decoration>& decorations) {
  auto layer = std::make_unique<SparseLayer>();
  for (const Decoration& decoration : decorations) {
    // A decoration naming no loaded tile is skipped; the rest take their tile's texture at z 0 and
    // full alpha.
    if (decoration.tile >= tileOfValue.size()) continue;
    layer->addOverlayImage(OverlayImage{tileOfValue[decoration.tile].textureId, decoration.x, decoration.y, 0, 255,
                                        decoration.width, decoration.height});
  }
  level.getWorld().addWorldLayer(std::move(layer));
}

void LevelBuilder::addFogOfWar(Level& level, TextureManager& textures, int32_t numColumns, int32_t numRows,
                               const std::wstring& imagePath) {
  // Integer division drops a partial cell: with GRID_UNIT g, 10 columns give 10 * g / 128 fog
  // columns, rounded down.
  const int32_t fogColumns = numColumns * GRID_UNIT / FOG_CELL_SIZE;
  const int32_t fogRows = numRows * GRID_UNIT / FOG_CELL_SIZE;
  auto fog = std::make_unique<SparseLayer>();
  const uint32_t imageId = loadContentImage(textures, imagePath);
  // Images are added column by column, so the image of column c, row r is number c * fogRows + r.
  // setFogOfWar receives them in that order, with the row and column counts.
  for (int32_t column = 0; column < fogColumns; ++column) {
    for (int32_t row = 0; row < fogRows; ++row) {
      fog->addOverlayImage(
          OverlayImage{imageId, column * FOG_CELL_SIZE, row * FOG_CELL_SIZE, 0, 255, FOG_CELL_SIZE, FOG_CELL_SIZE});
    }
  }
  level.getWorld().setFogOfWar(std::move(fog), fogRows, fogColumns);
}

void LevelBuilder::setUpPlayer(Level& level, TextureManager& textures, const PlayerData& data) {
  AnimatedSpriteType& playerType = level.getPlayerType();
  const uint32_t imageId = loadContentImage(textures, data.imagePath);
  playerType.setDimensions(data.width, data.height);
  playerType.addAnimationSequence(IDLE_STATE);
  playerType.appendFrame(IDLE_STATE, imageId, PLAYER_FRAME_DURATION);
  playerType.setSpriteTypeId(-1);

  AnimatedSprite& player = level.getSprites().getPlayer();
  player.setSpriteType(&playerType);
  player.setKind(SpriteKind::PLAYER);
  player.setInvincible(false);
  player.flash(0xFFFFFF, false, 0);
  SpriteProperties& record = player.getProperties();
  // The player takes the data's position and motion. Its collision box, hit points and ammunition
  // are reset to the fixed values on every build.
  record.setPosition(static_cast<float>(data.x), static_cast<float>(data.y));
  record.setVelocity(data.velocityX, data.velocityY);
  record.accelerationX = data.accelerationX;
  record.accelerationY = data.accelerationY;
  record.collisionWidth = PLAYER_BOX_SIZE;
  record.collisionHeight = PLAYER_BOX_SIZE;
  record.rotation = 30.0f;
  record.hitPoints = PLAYER_HIT_POINTS;
  record.ammoReserve = PLAYER_AMMO_RESERVE;
  record.ammoInClip = CLIP_SIZE;
  player.setAlpha(data.alpha);
  // This state exists because it was added above with its one frame.
  player.setCurrentState(IDLE_STATE);
}

void LevelBuilder::addBots(Level& level, TextureManager& textures, const BotPlacements& placements) {
  // The pools are built first, since placeBots draws every bot from them.
  bots.buildAllTypesAndPools(textures, level.getSprites());
  placeBots(level, placements);
}

void LevelBuilder::placeBots(Level& level, const BotPlacements& placements) {
  Physics& physics = level.getPhysics();
  SpriteManager& sprites = level.getSprites();
  for (const BotPlacement& group : placements.groups) {
    const bool floating = group.kind == static_cast<uint32_t>(SpriteKind::RANDOM_FLOATING_BOT);
    // Other kinds place nothing.
    if (!floating && group.kind != static_cast<uint32_t>(SpriteKind::STEALTH_BOT)) continue;
    // Grid cell to pixels; each of a group's count bots starts at the same point.
    const auto x = static_cast<int32_t>(group.column) * GRID_UNIT;
    const auto y = static_cast<int32_t>(group.row) * GRID_UNIT;
    for (uint32_t made = 0; made < group.count; ++made) {
      if (floating) {
        sprites.addBot(bots.createRandomFloatingBot(physics, 2, 20, 180, x, y));
      } else {
        sprites.addBot(bots.createStealthBot(physics, x, y));
      }
    }
  }
}

void LevelBuilder::takeBack(Level& level) {
  SpriteManager& sprites = level.getSprites();
  // Each bot goes back to the factory while the sprite manager still lists it; only then are the
  // sprites unloaded.
  for (Bot* bot : sprites.getBots()) bots.reclaim(*bot);
  sprites.unloadSprites();
}

void LevelBuilder::addEvents(Level& level, TextureManager& textures, const std::wstring& eventTileImagePath) {
  auto layer = std::make_unique<SparseLayer>();
  SparseLayer& events = *layer;
  // The layer is added to the world before it is filled; events keeps pointing at the same layer,
  // which the world now owns.
  level.getWorld().addWorldLayer(std::move(layer));
  const uint32_t imageId = loadContentImage(textures, eventTileImagePath);
  TileEventScript& script = level.getTileEvents();
  // Runs the file set in build; the marker read below comes from that run.
  script.runScript(level.getScriptFile());
  OverlayImage& marker = *script.getEventMarker();
  marker.imageId = imageId;
  // The marker belongs to the level's script, which keeps it until the level is left.
  events.showOverlayImage(marker);
}
