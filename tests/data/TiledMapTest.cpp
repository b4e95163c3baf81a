#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/TiledMapReader.h"
#include "data/WideText.h"
#include "app/Game.h"
#include "app/GameStateManager.h"
#include "game/content/VexmoorDataLoader.h"
#include "graphics/SdlGraphics.h"
#include "graphics/SdlTextureManager.h"
#include "support/DiagnosticsCapture.h"
#include "support/Pixels.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "world/Level.h"
#include "world/SparseLayer.h"
#include "script/TileEventScript.h"
#include "world/TiledLayer.h"
#include "world/World.h"

namespace {

std::string fileText(const std::string& name) {
  std::ifstream file(std::string(VEXMOOR_FIXTURES_DIR) + "/tiled/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A 4 x 3 map as Tiled 1.8 saves it: one tileset cut from an image with a margin and spacing, one
// collection of images in a .tsx file, a CSV layer, and an object of each class (written with
// Tiled 1.8's `type` and 1.9's `class` both).
const std::string MAP = fileText("moor.tmx");

const std::string TILESET = fileText("props.tsx");

constexpr uint32_t NONE = 0xFFFFFFFF;  // a grid value that names no tile

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

uint32_t lineOf(const std::string& text, const std::string& anchor) {
  return static_cast<uint32_t>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(text.find(anchor)), '\n') + 1);
}

class TiledMapTest : public ::testing::Test {
 protected:
  LevelData read(const std::string& map, bool expectRead = true) {
    folder.write("maps/props.tsx", TILESET);
    LevelData level;
    EXPECT_EQ(TiledMapReader::read(folder.write("maps/moor.tmx", map), level), expectRead);
    return level;
  }
  std::wstring at(const std::string& name) const { return folder.widePath(name); }

  ScratchFolder folder;
};

TEST_F(TiledMapTest, ReadsTheGridBothTilesetKindsObjectsAndPropertiesOfTheMap) {
  DiagnosticsCapture diagnostics;
  const LevelData level = read(MAP);
  EXPECT_TRUE(diagnostics.reported({}));
  const TiledLayerData& layer = level.layer;
  EXPECT_EQ(layer.columns, 4);
  EXPECT_EQ(layer.rows, 3);
  EXPECT_EQ(layer.tileWidth, 32);
  EXPECT_EQ(layer.tileHeight, 32);
  // Grid values are tile types in gid order: the cut image's four, then the collection's two.
  EXPECT_EQ(layer.grid, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, NONE, 3, 3, 3, 3, 3}));
  ASSERT_EQ(layer.tiles.types.size(), 6u);
  const ImageRegion cut[] = {{1, 1, 32, 32}, {35, 1, 32, 32}, {1, 35, 32, 32}, {35, 35, 32, 32}};
  for (size_t id = 0; id < 4; ++id) {
    EXPECT_EQ(layer.tiles.types[id].imagePath, at("sheet.png")) << id;
    EXPECT_EQ(layer.tiles.types[id].region, cut[id]) << id;
    EXPECT_EQ(layer.tiles.types[id].collidable, id == 3) << id;
  }
  // The collection's images are relative to the .tsx file.
  EXPECT_EQ(layer.tiles.types[4].imagePath, at("stone.png"));
  EXPECT_TRUE(layer.tiles.types[4].region.isWhole());
  EXPECT_FALSE(layer.tiles.types[4].collidable);
  EXPECT_EQ(layer.tiles.types[5].imagePath, at("pillar.png"));
  EXPECT_TRUE(layer.tiles.types[5].collidable);
  EXPECT_TRUE(layer.isCollidable(3, 0));
  EXPECT_TRUE(layer.isCollidable(1, 1));
  EXPECT_FALSE(layer.isCollidable(2, 1));
  // A file property is relative to the map, a text one to the content folder.
  EXPECT_EQ(layer.fogImagePath, L"textures/world/fog.png");
  EXPECT_EQ(level.eventTileImagePath, at("marker.png"));
  EXPECT_EQ(level.player.imagePath, at("player.png"));
  EXPECT_EQ(level.player.alpha, 200);
  EXPECT_EQ(level.player.width, 32);
  EXPECT_EQ(level.scriptFile, L"scripts/moor.lua");
  EXPECT_EQ(level.objectiveTexts, (std::vector<std::wstring>{L"Go east", L"Go south"}));
  // A point is the player's position; a tile object stands on its bottom-left corner.
  EXPECT_EQ(level.player.x, 40);
  EXPECT_EQ(level.player.y, 72);
  ASSERT_EQ(level.bots.groups.size(), 1u);
  const BotPlacement& bots = level.bots.groups[0];
  EXPECT_EQ(bots.kind, 4u);
  EXPECT_EQ(bots.count, 2u);
  EXPECT_EQ(bots.column, 2u);
  EXPECT_EQ(bots.row, 1u);
  ASSERT_EQ(level.markers.size(), 2u);
  EXPECT_FALSE(level.markers[0].has_value());
  EXPECT_EQ(level.markers[1], (TilePoint{3, 1}));
  ASSERT_EQ(level.decorations.size(), 1u);
  EXPECT_EQ(level.decorations[0].tile, 4u);
  EXPECT_EQ(level.decorations[0].x, 33);
  EXPECT_EQ(level.decorations[0].y, 63);
  EXPECT_EQ(level.decorations[0].width, 32);
  // Where each tileset image is named, and what its tiles take of it (the checker's).
  ASSERT_EQ(level.tileImages.size(), 3u);
  const struct {
    std::string name;
    std::wstring file;
    uint32_t line;
    bool cut;
    int32_t side;
  } images[] = {{"sheet.png", at("maps/moor.tmx"), lineOf(MAP, "sheet.png"), true, 67},
                {"stone.png", at("maps/props.tsx"), lineOf(TILESET, "stone.png"), false, 32},
                {"pillar.png", at("maps/props.tsx"), lineOf(TILESET, "pillar.png"), false, 32}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(images[i].name);
    EXPECT_EQ(level.tileImages[i].imagePath, at(images[i].name));
    EXPECT_EQ(level.tileImages[i].file, images[i].file);
    EXPECT_EQ(level.tileImages[i].line, images[i].line);
    EXPECT_EQ(level.tileImages[i].cut, images[i].cut);
    EXPECT_EQ(level.tileImages[i].width, images[i].side);
    EXPECT_EQ(level.tileImages[i].height, images[i].side);
  }
}

// Tiled saves texts in UTF-8; the game's texts hold Latin-1 characters.
TEST_F(TiledMapTest, TextPropertiesAreReadAsUtf8) {
  const struct {
    std::string written;
    std::wstring read;
  } cases[] = {{"Caf\xC3\xA9 \xC2\xBB north", L"Caf\xE9 \xBB north"},
               {"\xE2\x86\x92 east", L"? east"},         // past Latin-1
               {"Caf\xE9", L"Caf\xE9"},                  // a Latin-1 byte of an older file
               {"\xC3", L"\xC3"},                        // a sequence cut short
               {"\xED\xA0\x80", L"\xED\xA0\x80"}};      // a surrogate is no character
  for (const auto& c : cases) {
    const LevelData level = read(replaced(MAP, "Go east", c.written));
    ASSERT_FALSE(level.objectiveTexts.empty());
    EXPECT_EQ(level.objectiveTexts[0], c.read) << c.written;
  }
}

TEST_F(TiledMapTest, CsvXmlTilesAndUncompressedBase64GiveTheSameGrid) {
  const std::string csv = "<data encoding=\"csv\">\n1,2,3,4,\n10,11,0,4,\n4,4,4,4\n</data>";
  std::string tiles = "<data>";
  for (int gid : {1, 2, 3, 4, 10, 11, 0, 4, 4, 4, 4, 4}) {
    tiles += gid == 0 ? "<tile/>" : "<tile gid=\"" + std::to_string(gid) + "\"/>";
  }
  tiles += "</data>";
  // The same twelve gids, little-endian 32-bit, in base64.
  const std::string base64 =
      "<data encoding=\"base64\">\n   AQAAAAIAAAADAAAABAAAAAoAAAALAAAAAAAAAAQAAAAEAAAABAAAAAQAAAAEAAAA\n  </data>";
  const std::vector<uint32_t> grid = read(MAP).layer.grid;
  for (const std::string& data : {tiles, base64}) {
    SCOPED_TRACE(data);
    EXPECT_EQ(read(replaced(MAP, csv, data)).layer.grid, grid);
  }
}

// What Vexmoor refuses or leaves out: each is one line naming the map and the line of the element
// that causes it; a map that cannot be played is refused whole and reads as an empty level.
TEST_F(TiledMapTest, WhatCannotBeUsedIsOneLineNamingTheElementAndIsLeftOutOrRefused) {
  const std::string objects = " </objectgroup>";
  struct Case {
    const char* feature;
    std::string from, to;
    std::string anchor;   // the element whose line the message names
    std::string message;  // after "line N: "
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a second tile layer", "\n <objectgroup", "\n <layer id=\"5\" name=\"Details\" width=\"4\" height=\"3\"><data encoding=\"csv\">0,0,0,0,0,0,0,0,0,0,0,0</data></layer>\n <objectgroup",
       "name=\"Details\"", "tile layer \"Details\": only the first tile layer is used; this one is ignored", false},
      {"a flipped tile", "1,2,3,4,", "2147483649,2,3,4,", "<data", "tile layer \"Ground\": 1 flipped or rotated tiles are drawn unturned", false},
      {"an infinite map", "infinite=\"0\"", "infinite=\"1\"", "<map", "the map is infinite: only fixed-size maps are played; the map is not played", true},
      {"a compressed layer", "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zlib\">", "<data",
       "tile layer \"Ground\": compression \"zlib\" is not read; save the layer as CSV", true},
      {"an unknown encoding", "<data encoding=\"csv\">", "<data encoding=\"hex\">", "<data", "tile layer \"Ground\": encoding \"hex\" is not read", true},
      {"an isometric map", "orthogonal", "isometric", "<map", "map orientation \"isometric\": only orthogonal maps are played", true},
      {"an unknown class", objects, "  <object id=\"7\" name=\"door\" class=\"door\" x=\"0\" y=\"0\"/>\n" + objects,
       "name=\"door\"", "object 7 \"door\": class \"door\" is not one Vexmoor knows", false},
      {"an image layer", "\n <objectgroup", "\n <imagelayer id=\"6\" name=\"Sky\"/>\n <objectgroup", "<imagelayer",
       "imagelayer \"Sky\": not used by Vexmoor; ignored", false},
      {"a size that is no number", "width=\"4\" height=\"3\" tilewidth", "width=\"abc\" height=\"3\" tilewidth", "<map",
       "map width: 'abc' is not a whole number", true},
      {"a grid cell that is no number", "10,11,0,4,", "10,x1,0,4,", "<data", "tile layer \"Ground\": 'x1' is not a tile number", true},
      {"a short grid", "\n4,4,4,4\n", "\n", "<data", "tile layer \"Ground\" has 8 tiles; the map has 12 (4 x 3)", false},
      {"a missing tileset file", "source=\"props.tsx\"", "source=\"gone.tsx\"", "source=\"gone.tsx\"",
       "tileset \"gone.tsx\" cannot be read (does not exist); its tiles are left out", false},
      {"a marker of a fourth objective", "value=\"2\"/>\n   </properties>\n   <point/>", "value=\"4\"/>\n   </properties>\n   <point/>",
       "<object id=\"3\"", "object 3 of class \"marker\": needs property order 1 to 3; ignored", false},
      {"a bot of an unknown kind", "\"stealth\"", "\"ninja\"", "<object id=\"2\"",
       "object 2 of class \"bot\": needs property kind (wandering or stealth) and a whole number count; ignored", false},
      {"an object outside the map", "x=\"96\" y=\"32\"", "x=\"960\" y=\"32\"", "<object id=\"3\"", "object 3 of class \"marker\": stands outside the map; ignored", false},
      {"no player", "  <object id=\"1\" name=\"start\" type=\"player\" x=\"40\" y=\"72\">\n   <point/>\n  </object>\n", "", "<map", "no object of class player: the player starts at (0, 0)", false},
      {"a missing map property", "  <property name=\"BLUE_TILE_PATH\" type=\"file\" value=\"../marker.png\"/>\n", "", "<properties>",
       "map property BLUE_TILE_PATH is missing", false},
      {"a property out of range", "name=\"PLAYER_ALPHA\" type=\"int\" value=\"200\"", "name=\"PLAYER_ALPHA\" type=\"int\" value=\"300\"",
       "PLAYER_ALPHA", "PLAYER_ALPHA 300 is more than 255; using 255", false},
      {"not a map", MAP, TILESET, "<tileset version", "not a Tiled map: its root element is <tileset>; the map is not played", true},
      {"broken XML", "</map>", "</mop>", "</mop>", "not readable XML: Start-end tags mismatch", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature);
    const std::string map = replaced(MAP, c.from, c.to);
    DiagnosticsCapture diagnostics;
    const LevelData level = read(map, !c.refused);
    const std::vector<std::string> lines = diagnostics.take();
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
    const std::string expected = folder.path("maps/moor.tmx") + ": line " + std::to_string(lineOf(map, c.anchor)) + ": " + c.message;
    EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
    // A refused map is an empty level; any other plays without what it left out.
    EXPECT_EQ(level.layer.columns, c.refused ? 0 : 4);
    EXPECT_EQ(level.bots.groups.empty(), c.refused || std::string(c.feature) == "a bot of an unknown kind");
  }
}

// A level file naming a map plays it: its grid and walls, its decorations over the ground, the
// player where the map puts it, and the map's markers in place of the script's coordinates (the
// script, named by the map, still gives the objective cards).
// The map with the shipped images in place of its own, its script and tileset written beside it;
// its level file, for the loader.
std::wstring writePlayableLevel(TestEnvironment& env, const std::string& sheet = "textures/world/tiles/grass.png") {
  const std::string assets = VEXMOOR_ASSETS_DIR;
  std::string map = replaced(MAP, "../sheet.png", assets + "/" + sheet);
  map = replaced(map, "width=\"67\" height=\"67\"", "width=\"32\" height=\"32\"");
  map = replaced(map, "spacing=\"2\" margin=\"1\" tilecount=\"4\" columns=\"2\"", "tilecount=\"1\" columns=\"1\"");
  map = replaced(map, "\n1,2,3,4,\n10,11,0,4,\n4,4,4,4\n", "\n11,11,11,11,\n11,1,1,11,\n11,11,11,11\n");
  map = replaced(map, "scripts/moor.lua", env.scratch().path("objectives.lua"));
  map = replaced(map, "../marker.png", assets + "/textures/world/event_tile.png");
  map = replaced(map, "../player.png", assets + "/textures/world/sprites/player.png");
  map = replaced(map, "x=\"96\" y=\"32\"", "x=\"64\" y=\"32\"");  // marker 2 on open ground
  env.scratch().write("maps/props.tsx", replaced(replaced(TILESET, "../stone.png", assets + "/textures/world/tiles/stone_path.png"),
                                                 "../pillar.png", assets + "/textures/world/tiles/wall.png"));
  env.scratch().write("maps/moor.tmx", map);
  env.scratch().write("objectives.lua", "xCoors = {1, 9, 9}\nyCoors = {1, 9, 9}\npaths = {'first.png', 'textures/gui/objectives/objective_card.png', 'x'}\n");
  return env.scratch().write("level.txt", "TILED_MAP_PATH:" + env.scratch().path("maps/moor.tmx") + "\n");
}

TEST(TiledLevel, TheGamePlaysTheMapWithItsDecorationsMarkersAndScript) {
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  const std::wstring levelFile = writePlayableLevel(env);
  GameStateManager& state = *env.game().getStateManager();
  state.setLevel(env.game().getDataLoader()->loadWorld(env.game(), state.getCurrentLevel(), levelFile));
  Level& level = *state.getLevel();
  EXPECT_EQ(level.getScriptFile(), env.scratch().path("objectives.lua"));
  const auto& layers = level.getWorld().getLayers();
  ASSERT_EQ(layers.size(), 3u);  // ground, decorations, the marker's
  const auto& ground = dynamic_cast<const TiledLayer&>(*layers[0]);
  EXPECT_TRUE(ground.getTile(0, 0).collidable);
  EXPECT_FALSE(ground.getTile(1, 1).collidable);
  EXPECT_NE(ground.getTile(1, 1).textureId, ground.getTile(0, 0).textureId);
  const auto& decorations = dynamic_cast<const SparseLayer&>(*layers[1]);
  ASSERT_EQ(decorations.getNumberOfOverlayImages(), 1u);
  EXPECT_EQ(decorations.getOverlayImage(0).x, 33);
  EXPECT_EQ(decorations.getOverlayImage(0).y, 63);
  EXPECT_NE(decorations.getOverlayImage(0).imageId, TextureManager::FAILED_LOAD);
  const SpriteProperties& player = level.getSprites().getPlayer().getProperties();
  EXPECT_EQ(player.x, 40.0f);
  EXPECT_EQ(player.y, 72.0f);
  // Objective 1 has no marker in the map: the script's (1, 1). Objective 2's is the map's (2, 1).
  TileEventScript& events = level.getTileEvents();
  EXPECT_EQ(events.getEventMarker()->x, 32);
  EXPECT_EQ(events.getEventMarker()->y, 32);
  state.checkTileEvent(env.game());  // the player at (40, 72) stands on no marker
  level.getSprites().getPlayer().getProperties().setPosition(40.0f, 40.0f);
  state.checkTileEvent(env.game());
  EXPECT_EQ(events.getEventCounter(), 2);
  EXPECT_EQ(events.getEventMarker()->x, 64);
  EXPECT_EQ(events.getEventMarker()->y, 32);
  EXPECT_EQ(events.getObjectivePath(), L"textures/gui/objectives/objective_card.png");
}

// The loader cuts a tileset image into one texture per tile: each drawn at (0, 0) shows its own
// part of the image, and the texture is the tile's size.
TEST(TiledTileTextures, EachTileOfACutImageIsATextureOfItsOwnPart) {
  TestEnvironment scene{100, 100};
  constexpr int SIDE = 67;  // two tiles of 32 with a margin of 1 and a spacing of 2
  std::vector<uint32_t> pixels(SIDE * SIDE, 0xFF000000);
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int id = 0; id < 4; ++id) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) pixels[(1 + id / 2 * 34 + y) * SIDE + 1 + id % 2 * 34 + x] = colours[id];
    }
  }
  const std::wstring sheet = scene.scratch().writeImage("sheet.png", SIDE, SIDE, pixels.data());
  auto& textures = static_cast<SdlTextureManager&>(*scene.graphics().getWorldTextureManager());
  SDL_Renderer* renderer = scene.graphics().getRenderer();
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    const uint32_t texture = textures.loadTexture(sheet, ImageRegion{1 + id % 2 * 34, 1 + id / 2 * 34, 32, 32});
    ASSERT_NE(texture, TextureManager::FAILED_LOAD);
    int width = 0, height = 0;
    SDL_QueryTexture(textures.getTexture(texture), nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 0, 32, 32};
    SDL_RenderCopy(renderer, textures.getTexture(texture), nullptr, &at);
    EXPECT_TRUE(Pixels::ofScreen(scene.graphics()).all(0, 0, 32, 32, colours[id]));
  }
  // Regions past the image's edge give no texture, and one line naming the image with their count.
  DiagnosticsCapture diagnostics;
  constexpr int32_t UNCUT = 24570;
  for (int32_t id = 0; id < UNCUT; ++id) {
    ASSERT_EQ(textures.loadTexture(sheet, ImageRegion{40 + id % 100, 40 + id / 100, 32, 32}), TextureManager::FAILED_LOAD);
  }
  textures.reportUncutTiles();
  EXPECT_TRUE(diagnostics.reported(
      {"sheet.png: image cannot be cut: the tile at 40, 40 lies outside its 67 x 67 pixels; 24570 tiles not drawn"}));
}

// A level whose tileset image is missing: one line for the image, with the count of its tiles;
// the rest of the level is built.
TEST(TiledTileTextures, AMissingSheetIsOneLineWithTheCountOfItsTiles) {
  TestEnvironment env{320, 240, TestEnvironment::SHIPPED_CONTENT};
  const std::wstring levelFile = writePlayableLevel(env, "textures/world/tiles/no_such_sheet.png");
  DiagnosticsCapture diagnostics;
  GameStateManager& state = *env.game().getStateManager();
  state.setLevel(env.game().getDataLoader()->loadWorld(env.game(), state.getCurrentLevel(), levelFile));
  EXPECT_TRUE(diagnostics.reported(
      {"/textures/world/tiles/no_such_sheet.png: image cannot be loaded: does not exist; 1 tile not drawn"}));
  const auto& ground = dynamic_cast<const TiledLayer&>(*state.getLevel()->getWorld().getLayers().at(0));
  EXPECT_EQ(ground.getTile(1, 1).textureId, TextureManager::FAILED_LOAD);
  EXPECT_NE(ground.getTile(0, 0).textureId, TextureManager::FAILED_LOAD);
}

}  // namespace
