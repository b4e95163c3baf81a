#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "sprites/AnimatedSpriteType.h"
#include "support/DiagnosticsCapture.h"
#include "support/TestBot.h"
#include "world/Level.h"
#include "world/SparseLayer.h"
#include "world/TiledLayer.h"

namespace {

constexpr uint32_t TILE_IMAGE = 10, PLAYER_IMAGE = 20, BOT_IMAGE = 30, FOG_IMAGE = 40;

AnimatedSpriteType lookOf(uint32_t imageId) {
  AnimatedSpriteType look;
  look.setDimensions(32, 32);
  look.addAnimationSequence(L"IDLE");
  look.appendFrame(L"IDLE", imageId, 10);
  return look;
}

void dress(AnimatedSprite& sprite, AnimatedSpriteType& look, float x, float y) {
  sprite.setSpriteType(&look);
  sprite.setCurrentState(L"IDLE");
  sprite.setAlpha(255);
  sprite.getProperties().setPosition(x, y);
  sprite.getProperties().collisionWidth = 32;
  sprite.getProperties().collisionHeight = 32;
}

// A level of its own, with no game around it: a 2 x 2 floor with one wall, a player, a bot it
// lists but does not own, and a fog cell over all.
struct LevelTest : testing::Test {
  LevelTest() {
    auto tiles = std::make_unique<TiledLayer>(2, 2, 32, 32, 0, true);
    for (int i = 0; i < 4; ++i) tiles->addTile(Tile{TILE_IMAGE, i == 3});
    level->getWorld().addWorldLayer(std::move(tiles));
    auto fog = std::make_unique<SparseLayer>();
    fog->addOverlayImage(OverlayImage{FOG_IMAGE, 0, 0, 0, 255, 128, 128});
    level->getWorld().setFogOfWar(std::move(fog), 1, 1);
    dress(level->getSprites().getPlayer(), playerLook, 10.0f, 10.0f);
    dress(bot, botLook, 40.0f, 8.0f);
    level->getSprites().addBot(bot);
    viewport.setViewportWidth(320);
    viewport.setViewportHeight(240);
  }

  AnimatedSpriteType playerLook = lookOf(PLAYER_IMAGE);
  AnimatedSpriteType botLook = lookOf(BOT_IMAGE);
  TestBot bot;  // outlives the level, as the session's pooled bots do
  std::unique_ptr<Level> level = std::make_unique<Level>(0);
  Viewport viewport;
};

TEST_F(LevelTest, DrawsItsLayersThenItsSpritesThenTheFogOverThem) {
  RenderList list(100);
  level->addRenderItems(list, viewport);
  std::vector<uint32_t> drawn;
  for (list.resetIterator(); list.hasNext();) drawn.push_back(list.next().textureId);
  EXPECT_EQ(drawn, (std::vector<uint32_t>{TILE_IMAGE, TILE_IMAGE, TILE_IMAGE, TILE_IMAGE, BOT_IMAGE, PLAYER_IMAGE,
                                          FOG_IMAGE}));
}

TEST_F(LevelTest, GoingWholeTakesEveryBodyWithItAndLeavesTheBotsItDidNotOwn) {
  level->getPhysics().createTileBodies();
  level->getPhysics().createBotBody(bot);
  ASSERT_NE(bot.getBody(), nullptr);
  ASSERT_NE(level->getSprites().getPlayer().getBody(), nullptr);
  EXPECT_EQ(level->getIndex(), 0u);
  level.reset();
  EXPECT_EQ(bot.getBody(), nullptr);
  // The bot is whole and may serve the next level.
  Level next(1);
  next.getPhysics().createBotBody(bot);
  EXPECT_NE(bot.getBody(), nullptr);
}

}  // namespace

namespace {
// What a run hands on is what the level built anew takes in; the objectives reached count no
// further than the level has, however many a replay's file claims (the script, missing here,
// counts each run as failed and moves on).
TEST_F(LevelTest, CarriesThePlayersStateAndTheObjectivesReachedIntoALevelBuiltAnew) {
  DiagnosticsCapture failedRuns;
  SpriteProperties& player = level->getSprites().getPlayer().getProperties();
  player.hitPoints = 42;
  player.ammoInClip = 7;
  player.ammoReserve = 90;
  level->getTileEvents().runScript(level->getScriptFile());
  const CarriedState handed = level->carried();
  EXPECT_EQ(handed.objectivesReached, 1);

  Level anew(0);
  anew.carryIn(handed);
  const CarriedState taken = anew.carried();
  EXPECT_FLOAT_EQ(taken.x, 10.0f);
  EXPECT_EQ(taken.hitPoints, 42);
  EXPECT_EQ(taken.ammoInClip, 7);
  EXPECT_EQ(taken.ammoReserve, 90);
  EXPECT_EQ(taken.objectivesReached, 1);

  Level claimed(0);
  claimed.carryIn(CarriedState{0.0f, 0.0f, 100, 0, 0, INT32_MAX});
  EXPECT_EQ(claimed.getTileEvents().getEventCounter(), TileEventScript::EVENTS_PER_LEVEL);
  // One line a run: the first level's, the one carried in, and the claimed level's, up to its last.
  const std::vector<std::string> lines = failedRuns.take();
  EXPECT_EQ(lines.size(), 2u + TileEventScript::EVENTS_PER_LEVEL);
  for (const std::string& line : lines) EXPECT_NE(line.find("TileEventScript1.lua"), std::string::npos) << line;
}
}  // namespace
