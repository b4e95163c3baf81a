/*
 * Tests that F5, or watching the content folder, rebuilds the running level from its edited Tiled
 * map while the player's place, hit points, ammunition and objective progress carry over. Each
 * test gets its own ContentCopy: shared fixture parts are symlinked and the moor's map files are
 * copied, so setCell and write can edit them. The fixture registers keys, adds the moor level,
 * loads it and plays one frame, and runs level teardown on destruction. Whether a rebuild happened
 * is judged by the loader's count of levels loaded, read before and after the reload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "game/hud/LevelGuide.h"
#include "platform/KeyCodes.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"
#include "world/Level.h"
#include "script/TileEventScript.h"
#include "world/TiledLayer.h"
#include "world/World.h"

namespace {

const std::filesystem::path SIX_LEVELS = TestEnvironment::FIXTURES / "six_levels";
const std::string MAP = "data/levels/maps/moor.tmx";
// The moor's start (128, 640) is on tile (4, 20); the tile east of it is open ground.
constexpr int32_t WALL_COLUMN = 5;
constexpr int32_t WALL_ROW = 20;
constexpr uint32_t WALL_GID = 5;

// Reads the whole file in binary, so line endings come back exactly as stored; a file that cannot
// be opened yields an empty string.
std::string textOf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// A content folder of its own holding the Tiled moor of the six-level fixture, which the tests edit.
class ContentCopy {
 public:
  ContentCopy() {
    // These parts are never edited, so links suffice; their parent folders are made first because
    // create_symlink does not create them.
    for (const char* shared : {"textures", "data/GUI", "data/VexmoorGameInit.txt", "TileEventScript4.lua"}) {
      std::filesystem::create_directories((folder.folder() / shared).parent_path());
      std::filesystem::create_symlink(std::filesystem::canonical(SIX_LEVELS / shared), folder.folder() / shared);
    }
    for (const std::string& file : {MAP, std::string("data/levels/maps/moor.tsx"), std::string("data/levels/maps/moor_map.txt")}) {
      folder.write(file, textOf(SIX_LEVELS / file));
    }
  }
  const std::filesystem::path& path() const { return folder.folder(); }
  // The map with the cell at (column, row) holding the gid.
  void setCell(int32_t column, int32_t row, uint32_t gid) {
    std::string map = textOf(folder.folder() / MAP);
    // Needs the data tag followed directly by a newline. From there it skips `row` newlines, then
    // `column` commas. For (5, 20), `at` ends on the sixth value of the twenty-first CSV line.
    const size_t data = map.find("<data encoding=\"csv\">\n") + std::string("<data encoding=\"csv\">\n").size();
    size_t at = data;
    for (int32_t skipped = 0; skipped < row; ++skipped) at = map.find('\n', at) + 1;
    for (int32_t skipped = 0; skipped < column; ++skipped) at = map.find(',', at) + 1;
    // Keeps the text before `at` and from the next comma on, so only the old gid between them is
    // replaced.
    write(map.substr(0, at) + std::to_string(gid) + map.substr(map.find(',', at)));
  }
  void write(const std::string& map) { folder.write(MAP, map); }
  std::string map() const { return textOf(folder.folder() / MAP); }

 private:
  ScratchFolder folder;
};

class LevelReloadTest : public testing::Test {
 protected:
  LevelReloadTest() {
    env.registerKeyHandler();
    state().getLevels().add({L"Moor in Tiled", L"data/levels/maps/moor_map.txt", {}});
    state().loadLevel(env.game(), 0);
    env.step();
  }
  ~LevelReloadTest() override { state().runLevelTeardown(env.game()); }

  GameStateManager& state() { return env.state(); }
  SpriteProperties& player() { return state().getSpriteManager()->getPlayer().getProperties(); }
  bool wallAt(int32_t column, int32_t row) {
    // Layer 0 must be a TiledLayer, or the reference cast throws std::bad_cast; getTile takes the
    // row before the column.
    return dynamic_cast<const TiledLayer&>(*state().getWorld().getLayers().at(0)).getTile(row, column).collidable;
  }
  void pressReload() {
    // A press then a release in two polls, so the key is seen down once and the reload fires once.
    env.pollHolding({KeyCodes::F5}, {});
    env.pollHolding({}, {});
  }
  // The player somewhere of its own, hurt, with a part-used clip and the first objective reached.
  void play() {
    player().setPosition(200.0f, 650.0f);
    player().hitPoints = 57;
    player().ammoInClip = 3;
    player().ammoReserve = 120;
    // Running the level's script once leaves the event counter at 2, which expectPlayKept checks.
    state().getTileEvents()->runScript(state().getLevel()->getScriptFile());
  }
  void expectPlayKept(const OverlayImage& marker) {
    EXPECT_EQ(player().x, 200.0f);
    EXPECT_EQ(player().y, 650.0f);
    EXPECT_EQ(player().hitPoints, 57);
    EXPECT_EQ(player().ammoInClip, 3);
    EXPECT_EQ(player().ammoReserve, 120);
    EXPECT_EQ(state().getTileEvents()->getEventCounter(), 2);
    EXPECT_EQ(state().getTileEvents()->getEventMarker()->x, marker.x);
    EXPECT_EQ(state().getTileEvents()->getEventMarker()->y, marker.y);
    EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
  }

  // Declared before env so it is constructed first: env's initializer reads content.path().
  ContentCopy content;
  TestEnvironment env{TestEnvironment::shippedGame(content.path())};
};

TEST_F(LevelReloadTest, F5BuildsTheEditedMapKeepingThePlayerWhereItWasAndWhatItReached) {
  ASSERT_FALSE(wallAt(WALL_COLUMN, WALL_ROW));
  play();
  const OverlayImage marker = *state().getTileEvents()->getEventMarker();
  const uint32_t loads = env.loader().getLevelsLoaded();
  const size_t helpers = env.factory().helperPoolSize();
  // The wall goes in only after every baseline is taken, so the reload is what must pick it up.
  content.setCell(WALL_COLUMN, WALL_ROW, WALL_GID);
  pressReload();
  // A reload is no new level: it gives no helper to summon.
  EXPECT_EQ(env.factory().helperPoolSize(), helpers);
  // Exactly one more load, so a single F5 rebuilds once.
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads + 1);
  EXPECT_TRUE(wallAt(WALL_COLUMN, WALL_ROW));
  expectPlayKept(marker);
  // The player's body starts where the player stood: a frame of play leaves it there.
  env.step();
  EXPECT_NEAR(player().x, 200.0f, 1.0f);
  EXPECT_NEAR(player().y, 650.0f, 1.0f);
}

TEST_F(LevelReloadTest, ABrokenMapKeepsTheRunningLevelAndNamesTheFileAndLine) {
  play();
  const OverlayImage marker = *state().getTileEvents()->getEventMarker();
  const uint32_t loads = env.loader().getLevelsLoaded();
  const std::string map = content.map();
  std::string broken = map;
  // 8 is the length of "</layer>"; renaming the closing tag makes the XML tags mismatch.
  broken.replace(broken.find("</layer>"), 8, "</lair>");
  content.write(broken);
  // Line numbers are 1-based: the newlines before the bad tag, plus one.
  const std::string line = std::to_string(std::count(broken.begin(), broken.begin() + broken.find("</lair>"), '\n') + 1);
  DiagnosticsCapture diagnostics;
  pressReload();
  EXPECT_TRUE(diagnostics.reported({MAP + ":" + line + ": error: not readable XML: Start-end tags mismatch",
                                    "data/levels/maps/moor_map.txt: not reloaded; the running level plays on"}));
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads);
  expectPlayKept(marker);
  // Mended, it reloads.
  content.write(map);
  pressReload();
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads + 1);
  expectPlayKept(marker);
  // Broken once more and reported again; take() empties the capture so the frames that follow
  // start clean.
  content.write(broken);
  pressReload();
  diagnostics.take();
  // Five frames with no key pressed must bring no retry: the count stays at its last successful
  // load.
  env.step(5);
  EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads + 1);
}

// A reload carries on the level in play: the title card runs out when it would have.
TEST_F(LevelReloadTest, TheTitleCardDoesNotShowAgainAfterAReload) {
  TextGenerator& text = *env.game().getText()->getTextGenerator();
  // Twenty frames before the card would expire; after the reload, thirty more pass its end. An
  // empty title therefore shows the card's timer was not restarted.
  env.step(LevelGuide::TITLE_CARD_FRAMES - 20);
  ASSERT_EQ(text.getNamedText(LevelGuide::TITLE_NAME), L"Moor in Tiled");
  pressReload();
  env.step(30);
  EXPECT_EQ(text.getNamedText(LevelGuide::TITLE_NAME), L"");
}

TEST_F(LevelReloadTest, WatchingReloadsWithinASecondOfASave) {
  env.levelReload().setWatching(true);
  // Two frames let watching settle before the baseline count is read.
  env.step(2);
  const uint32_t loads = env.loader().getLevelsLoaded();
  env.step(70);
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads);  // nothing saved, nothing reloaded
  content.setCell(WALL_COLUMN, WALL_ROW, WALL_GID);
  env.step(65);  // a little over a second of frames
  EXPECT_EQ(env.loader().getLevelsLoaded(), loads + 1);
  EXPECT_TRUE(wallAt(WALL_COLUMN, WALL_ROW));
}

}  // namespace
