#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "app/PlayEventListener.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "game/screens/MenuWelcome.h"
#include "game/screens/RecordText.h"
#include "game/screens/RecordsScreen.h"
#include "game/screens/ResultsCard.h"
#include "game/content/LevelReload.h"
#include "game/rules/VexmoorContactRules.h"
#include "game/save/ProgressFile.h"
#include "support/Autopilot.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {
// The lines of text drawn at that x, top to bottom; empty ones left out.
std::vector<std::string> linesAt(Game& game, int32_t x) {
  std::vector<std::string> shown;
  GameText& text = *game.getText();
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
    const TextEntry& entry = text.getTextEntry(i);
    if (entry.x == x && entry.text && !entry.text->empty()) shown.push_back(WideText::narrow(*entry.text));
  }
  return shown;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts what the player did as the play events tell it, apart from the rules' own counting.
class PlayCounter : public PlayEventListener {
 public:
  void onPlayEvent(const PlayEvent& event) override {
    if (event.kind == PlayEvent::SHOT_FIRED) ++shots;
    if (event.kind == PlayEvent::BOT_KILLED) ++kills;
  }
  int32_t shots = 0;
  int32_t kills = 0;
};

// The autopilot plays the first level to its end with keys and the mouse. The progress file held
// worse bests, so the card under "Level complete" shows the level's figures, each a new best in
// amber, over its panel; the file then holds them, and the second level as the furthest reached.
TEST(LevelResults, APlayedLevelEndsOnACardOfItsFiguresAndTheProgressFileKeepsThem) {
  Autopilot pilot(1);
  TestEnvironment& env = pilot.environment();
  env.scratch().write("vexmoor/progress.txt",
                      "LEVEL_ONE_NORMAL_STEPS:999999\nLEVEL_ONE_NORMAL_KILLS:0\nLEVEL_ONE_NORMAL_ACCURACY:0/1000\n"
                      "LEVEL_ONE_NORMAL_DAMAGE:100000\n");
  const std::string path = env.scratch().path("vexmoor/progress.txt");
  env.progress().load(path);
  PlayCounter counted;
  env.game().getEvents().addListener(counted);
  const Autopilot::Result played = pilot.play([](TestEnvironment& game) { return game.state().isLevelComplete(); });
  env.game().getEvents().removeListener(counted);
  ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
  ASSERT_EQ(env.state().getCurrentLevel(), 0u);
  const int32_t damage = 100 - env.sprites().getPlayer().getProperties().hitPoints;
  const LevelStatistics& run = env.game().getLevel()->getRun().statistics;
  // The autopilot fights its way through: it shoots, hits and kills (the first level's bots do
  // not reach it, so the damage taken may be 0; the card must show what the hit points say).
  ASSERT_GT(counted.shots, 0);
  ASSERT_GT(counted.kills, 0);
  EXPECT_GT(run.hits, 0);
  EXPECT_LE(run.hits, counted.shots);
  // One physics step a frame of play: no more than the frames played since Start and the one the
  // autopilot stopped in, which it does not count.
  EXPECT_GT(run.steps, 0);
  EXPECT_LE(run.steps, played.frames + 1);

  // Whole frames now, drawn: the autopilot only filled the render lists, which drawing empties.
  env.step(2);
  ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
  const std::vector<std::string> card = linesAt(env.game(), ResultsCard::TEXT_X);
  ASSERT_EQ(card.size(), 4u);
  std::wstring time;
  RecordText::appendTime(time, run.steps);
  EXPECT_TRUE(contains(card[0], "Time          " + WideText::narrow(time))) << card[0];
  EXPECT_TRUE(contains(card[1], "Kills         " + std::to_string(counted.kills) + " ")) << card[1];
  EXPECT_TRUE(contains(card[2], "Accuracy      " + std::to_string(run.hits) + "/" + std::to_string(counted.shots) + " "))
      << card[2];
  EXPECT_TRUE(contains(card[3], "Damage taken  " + std::to_string(damage) + " ")) << card[3];
  for (const std::string& line : card) EXPECT_TRUE(contains(line, "New best")) << line;
  const Pixels screen = env.screen();
  // The panel's dark fill, and amber text over it.
  EXPECT_TRUE(screen.any(ResultsCard::PANEL_X + 20, ResultsCard::PANEL_Y + ResultsCard::PANEL_HEIGHT - 20, 4, 4,
                         0xFF101618, 2));
  EXPECT_TRUE(screen.any(ResultsCard::TEXT_X, ResultsCard::FIRST_LINE_Y, ResultsCard::TEXT_WIDTH,
                         ResultsCard::LINES * ResultsCard::LINE_HEIGHT, 0xFFE8C068, 12));

  const std::string saved = ScratchFolder::contentOf(path);
  EXPECT_TRUE(contains(saved, "FURTHEST_LEVEL:LEVEL_THREE\n")) << saved;
  EXPECT_TRUE(contains(saved, "LEVEL_ONE_NORMAL_STEPS:" + std::to_string(run.steps) + "\n")) << saved;
  EXPECT_TRUE(contains(saved, "LEVEL_ONE_NORMAL_KILLS:" + std::to_string(counted.kills) + "\n")) << saved;
  EXPECT_TRUE(contains(saved, "LEVEL_ONE_NORMAL_ACCURACY:" + std::to_string(run.hits) + "/" +
                                  std::to_string(counted.shots) + "\n"))
      << saved;
  EXPECT_TRUE(contains(saved, "LEVEL_ONE_NORMAL_DAMAGE:" + std::to_string(damage) + "\n")) << saved;
}

// A progress file the game cannot write (a folder stands where it should be) costs one line when
// the level ends; the card still shows and the next level loads as ever.
TEST(LevelResults, AProgressFileThatCannotBeWrittenCostsOneLineAndPlayGoesOn) {
  Autopilot pilot(2);
  TestEnvironment& env = pilot.environment();
  const std::string path = env.scratch().path("vexmoor/progress.txt");
  std::filesystem::create_directories(path);
  DiagnosticsCapture diagnostics;
  env.progress().load(path);
  pilot.play([](TestEnvironment& game) { return game.state().isLevelComplete(); });
  ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
  EXPECT_TRUE(diagnostics.reported(
      {"progress.txt: is not a file; using the default progress", "progress.txt: cannot be written"}));
  env.step(2);
  EXPECT_EQ(linesAt(env.game(), ResultsCard::TEXT_X).size(), 4u);
  env.step(GameStateManager::LEVEL_COMPLETE_FRAMES);
  EXPECT_EQ(env.state().getCurrentState(), GS_OBJECTIVE);
  EXPECT_EQ(env.state().getCurrentLevel(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A run played invincible (Left Ctrl + I at some moment) shows its card but keeps no record; the
// next level still counts as reached.
TEST(LevelResults, ARunPlayedInvincibleKeepsNoRecord) {
  Autopilot pilot(1);
  TestEnvironment& env = pilot.environment();
  const std::string path = env.scratch().path("vexmoor/progress.txt");
  env.progress().load(path);
  int32_t frames = 0;
  pilot.play([&frames](TestEnvironment& game) {
    // For one frame only, a while into the level.
    if (game.state().isGameInProgress()) game.sprites().getPlayer().setInvincible(++frames == 100);
    return game.state().isLevelComplete();
  });
  ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
  env.step(2);
  EXPECT_EQ(linesAt(env.game(), ResultsCard::TEXT_X).size(), 4u);
  EXPECT_EQ(ScratchFolder::contentOf(path), "FURTHEST_LEVEL:LEVEL_THREE\n");
}

// A designer's run (a level named on the command line) and a level reloaded from its files end on
// their card like any run, but leave the progress file and the records as they were.
TEST(LevelResults, ADesignersRunAndAReloadedLevelLeaveTheProgressUntouched) {
  const std::string before = "FURTHEST_LEVEL:LEVEL_ONE\nLEVEL_ONE_NORMAL_STEPS:999999\n";
  for (const bool designersRun : {true, false}) {
    SCOPED_TRACE(designersRun ? "designer's run" : "reloaded");
    Autopilot pilot(1);
    TestEnvironment& env = pilot.environment();
    env.scratch().write("vexmoor/progress.txt", before);
    const std::string path = env.scratch().path("vexmoor/progress.txt");
    env.progress().load(path);
    env.progress().setKeeping(!designersRun);
    bool reloaded = designersRun;
    pilot.play([&reloaded](TestEnvironment& game) {
      if (!reloaded && game.state().isGameInProgress()) reloaded = game.levelReload().reload();
      return game.state().isLevelComplete();
    });
    ASSERT_TRUE(reloaded);
    ASSERT_EQ(env.state().getCurrentState(), GS_LEVEL_COMPLETE);
    env.step(2);
    EXPECT_EQ(linesAt(env.game(), ResultsCard::TEXT_X).size(), 4u);
    EXPECT_EQ(ScratchFolder::contentOf(path), before);
    EXPECT_EQ(ProgressFile::format(env.progress().values()), before);
  }
}

// The menu tells a returning player which level Continue goes on to, and a new player to begin
// with New game. Continue starts only a level of the list: a furthest level the list lacks (a
// designer's level of another folder, say) is no progress, and Continue starts the first.
TEST(LevelResults, TheMenuNamesTheLevelContinueStartsOnlyALevelOfTheList) {
  struct Case {
    std::string furthest;
    uint32_t continued;
    std::string welcome;
  };
  for (const Case& progress : {Case{"LEVEL_THREE", 1u, "Welcome back. Continue: Sunken Causeway"},
                               Case{"LEVEL_10", 0u, "New to the moor? Begin with New game."},
                               Case{"", 0u, "New to the moor? Begin with New game."}}) {
    SCOPED_TRACE(progress.furthest);
    TestEnvironment env{TestEnvironment::shippedGame()};
    env.loadShippedGame();
    env.progress().values().furthestLevel = progress.furthest;
    env.step();
    EXPECT_EQ(linesAt(env.game(), MenuWelcome::TEXT_X), std::vector<std::string>{progress.welcome});
    const MousePoint at = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::CONTINUE);
    env.pollMouse(at.x, at.y, true);
    env.step();
    EXPECT_EQ(env.state().getCurrentLevel(), progress.continued);
    EXPECT_TRUE(linesAt(env.game(), MenuWelcome::TEXT_X).empty());
  }
}

// A game started again with the same data folder: Continue loads the furthest level reached,
// New game the first, Start (nothing played in this run) the first; Records lists the bests.
TEST(LevelResults, AfterARestartContinueLoadsTheFurthestLevelAndRecordsListsTheBests) {
  ScratchFolder data;
  data.write("vexmoor/progress.txt",
             "FURTHEST_LEVEL:LEVEL_TWO\nLEVEL_ONE_HARD_STEPS:4523\nLEVEL_ONE_HARD_KILLS:12\n"
             "LEVEL_ONE_HARD_ACCURACY:45/60\nLEVEL_ONE_HARD_DAMAGE:35\n");
  struct Case {
    const wchar_t* command;
    uint32_t level;
  };
  for (const Case& button : {Case{ButtonCommands::CONTINUE, 2u}, Case{ButtonCommands::NEW_GAME, 0u},
                             Case{ButtonCommands::START, 0u}}) {
    SCOPED_TRACE(WideText::narrow(button.command));
    TestEnvironment env{TestEnvironment::shippedGame()};
    env.loadShippedGame();
    env.progress().load(data.path("vexmoor/progress.txt"));
    const MousePoint at = env.buttonCentre(GS_MAIN_MENU, button.command);
    env.pollMouse(at.x, at.y, true);
    env.step();
    EXPECT_EQ(env.state().getCurrentLevel(), button.level);
    EXPECT_TRUE(env.state().isGameInProgress() || env.state().isLoadingLevel());
  }

  TestEnvironment env{TestEnvironment::shippedGame()};
  env.loadShippedGame();
  env.progress().load(data.path("vexmoor/progress.txt"));
  env.settings().values().difficulty = Settings::Difficulty::HARD;
  const MousePoint records = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::GO_TO_RECORDS_MENU);
  env.pollMouse(records.x, records.y, true);
  env.step();
  env.pollMouse(records.x, records.y, false);
  env.step();
  ASSERT_EQ(env.state().getCurrentState(), GS_RECORDS_MENU);
  const std::vector<std::string> table = linesAt(env.game(), RecordsScreen::TEXT_X);
  // The difficulty the player plays at, the heading, then one line for each level of the list.
  ASSERT_EQ(table.size(), 2 + env.state().getLevels().size());
  EXPECT_EQ(table[0], "Best runs at Hard");
  EXPECT_EQ(table[2], "Edge of the Moor     1:15.3    12     45/60 75%     35");
  EXPECT_EQ(table[3], "Sunken Causeway      not finished yet");
  // Another difficulty has its own bests: none yet.
  env.pollHolding({KeyCodes::ESCAPE}, {});
  env.step();
  env.pollHolding({}, {});
  env.settings().values().difficulty = Settings::Difficulty::NORMAL;
  env.pollMouse(records.x, records.y, true);
  env.step();
  env.pollMouse(records.x, records.y, false);
  env.step();
  const std::vector<std::string> normal = linesAt(env.game(), RecordsScreen::TEXT_X);
  ASSERT_EQ(normal.size(), 2 + env.state().getLevels().size());
  EXPECT_EQ(normal[0], "Best runs at Normal");
  EXPECT_EQ(normal[2], "Edge of the Moor     not finished yet");
  // Escape goes back to the menu, which shows no table.
  env.pollHolding({KeyCodes::ESCAPE}, {});
  env.step();
  EXPECT_EQ(env.state().getCurrentState(), GS_MAIN_MENU);
  EXPECT_TRUE(linesAt(env.game(), RecordsScreen::TEXT_X).empty());
}
}  // namespace
