#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "game/content/LevelBuilder.h"
#include "game/bots/BotFactory.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "graphics/GameGraphics.h"
#include "graphics/RenderList.h"
#include "gui/GameGUI.h"
#include "gui/ScreenGUI.h"
#include "platform/GameInput.h"
#include "sprites/SpriteManager.h"
#include "sprites/Vector2D.h"
#include "text/GameText.h"
#include "script/TileEventScript.h"
#include "world/World.h"

namespace {

// The shipped game on the test's keyboard, mouse and clock, played through the real main loop:
// the content is loaded as the entry point loads it (the platform services are the headless
// ones), both handlers are registered, and a script of steps is played. Each step holds its keys
// and mouse for some frames; its check runs at the end of its last frame.
class ShippedGamePlay : public testing::Test {
 protected:
  struct Step {
    std::vector<int> held;
    MousePoint mouse;
    int frames = 1;
    std::function<void(Game&)> check;
  };

  ShippedGamePlay() {
    env.loadShippedGame();
    env.watchFrames([this](Game& playing) { endOfFrame(playing); });
  }

  // Runs the main loop's frames until the script's end, after which the game shuts down.
  void play() {
    ASSERT_FALSE(script.empty());
    hold(script.front());
    while (env.step()) continue;
    EXPECT_EQ(stepIndex, script.size()) << "the game stopped before the script's end";
  }

  // Pressing the left button in one frame and releasing it in the next, at the same point.
  void click(MousePoint at, std::function<void(Game&)> check) {
    script.push_back({{KeyCodes::LEFT_BUTTON}, at, 1, nullptr});
    script.push_back({{}, at, 1, std::move(check)});
  }
  void press(int key, std::function<void(Game&)> check) {
    script.push_back({{key}, {}, 1, nullptr});
    script.push_back({{}, {}, 1, std::move(check)});
  }

  // Puts the player on the current event marker: the body is what the physics moves, and its
  // position is copied back.
  void standOnMarker() {
    // The player's image centred on the marker's square.
    const OverlayImage& marker = *state().getTileEvents()->getEventMarker();
    const AnimatedSpriteType& look = *player().getSpriteType();
    const auto x = static_cast<float>(marker.x + (marker.width - look.getTextureWidth()) / 2);
    const auto y = static_cast<float>(marker.y + (marker.height - look.getTextureHeight()) / 2);
    playerAt().setPosition(x, y);
    player().getBody()->SetTransform(b2Vec2(x, y), 0.0f);
  }

  GameStateManager& state() { return env.state(); }
  AnimatedSprite& player() { return state().getSpriteManager()->getPlayer(); }
  SpriteProperties& playerAt() { return player().getProperties(); }

  TestEnvironment env{TestEnvironment::shippedGame()};
  std::vector<Step> script;

 private:
  void hold(const Step& step) {
    env.input().hold(step.held);
    env.input().mouse = step.mouse;
  }
  // The step's check sees the frame as it is about to be drawn, its render lists full.
  void endOfFrame(Game& game) {
    if (++framesInStep < script[stepIndex].frames) return;
    if (script[stepIndex].check) script[stepIndex].check(game);
    framesInStep = 0;
    if (++stepIndex < script.size()) {
      hold(script[stepIndex]);
    } else if (game.getStateManager()->isAppActive()) {
      game.shutdown();
    }
  }

  size_t stepIndex = 0;
  int framesInStep = 0;
};

TEST_F(ShippedGamePlay, FromTheMenuThroughTheFirstObjectiveAndBackWithKeyboardAndMouse) {
  float startX = 0.0f, startY = 0.0f;
  uint16_t clip = 0, reserve = 0;
  size_t idleHelpers = 0;  // idle in the session's pools after the first level load

  click(env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START), [&](Game& game) {
    ASSERT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
    ASSERT_EQ(state().getCurrentLevel(), 0u);
    ASSERT_NE(player().getBody(), nullptr);
    EXPECT_FALSE(state().getSpriteManager()->getBots().empty());
    EXPECT_GT(game.getGraphics()->getWorldRenderList()->getSize(), 0);
    startX = playerAt().x;
    startY = playerAt().y;
    clip = playerAt().ammoInClip;
    reserve = playerAt().ammoReserve;
    idleHelpers = env.factory().helperPoolSize();
    ASSERT_EQ(idleHelpers, 1u);  // one level loaded on a new factory
    EXPECT_EQ(clip, LevelBuilder::CLIP_SIZE);  // the click on "Start" was no shot
    ASSERT_GE(reserve, LevelBuilder::CLIP_SIZE);
  });
  // Walking: a second in each direction goes round a square back to the start (the physics
  // moves a body at most 2 pixels a step), and W with D walks diagonally.
  const std::vector<std::pair<int, Vector2D>> square{
      {'D', {120.0f, 0.0f}}, {'S', {120.0f, 120.0f}}, {'A', {0.0f, 120.0f}}, {'W', {0.0f, 0.0f}}};
  for (const auto& [key, reached] : square) {
    script.push_back({{key}, {}, 60, [&, reached](Game&) {
                        EXPECT_FLOAT_EQ(playerAt().x, startX + reached.x);
                        EXPECT_FLOAT_EQ(playerAt().y, startY + reached.y);
                      }});
  }
  script.push_back({{'W', 'D'}, {}, 10, [&](Game&) {
                      EXPECT_GT(playerAt().x, startX + 10.0f);
                      EXPECT_NEAR(playerAt().x - startX, startY - playerAt().y, 0.01f);
                    }});
  click({900, 400}, [&](Game&) { EXPECT_EQ(playerAt().ammoInClip, clip - 1); });
  press('R', [&](Game&) {
    EXPECT_EQ(playerAt().ammoInClip, LevelBuilder::CLIP_SIZE);
    EXPECT_EQ(playerAt().ammoReserve, reserve - LevelBuilder::CLIP_SIZE);
  });
  press(KeyCodes::SPACE, [&](Game&) {
    EXPECT_EQ(state().getSpriteManager()->getFlock().size(), 1u);
    EXPECT_EQ(env.factory().helperPoolSize(), idleHelpers - 1);
  });
  // Paused, the level stands still; the next Tab resumes.
  float pausedX = 0.0f;
  script.push_back({{KeyCodes::TAB}, {}, 1, [&](Game&) {
                      EXPECT_EQ(state().getCurrentState(), GS_PAUSED);
                      pausedX = playerAt().x;
                    }});
  script.push_back({{'D'}, {}, 30, [&](Game& game) {
                      EXPECT_EQ(state().getCurrentState(), GS_PAUSED);
                      EXPECT_EQ(playerAt().x, pausedX);
                      EXPECT_FALSE(TestEnvironment::itemsOf(*game.getGraphics()->getGUIRenderList()).empty());
                    }});
  press(KeyCodes::TAB, [&](Game&) { EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS); });
  script.push_back({{}, {}, 1, [&](Game&) { standOnMarker(); }});
  script.push_back({{}, {}, 1, [&](Game& game) {
                      ASSERT_EQ(state().getCurrentState(), GS_OBJECTIVE);
                      EXPECT_EQ(state().getTileEvents()->getEventCounter(), 2);
                      const uint32_t objective = state().getObjectiveOverlay().imageId;
                      EXPECT_NE(objective, TextureManager::FAILED_LOAD);
                      bool shown = false;
                      for (const RenderItem& item : TestEnvironment::itemsOf(*game.getGraphics()->getGUIRenderList())) {
                        shown = shown || item.textureId == objective;
                      }
                      EXPECT_TRUE(shown);
                    }});
  press(KeyCodes::TAB, [&](Game&) { EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS); });
  press(KeyCodes::TAB, [&](Game&) { EXPECT_EQ(state().getCurrentState(), GS_PAUSED); });
  click(env.buttonCentre(GS_PAUSED, ButtonCommands::QUIT), [&](Game& game) {
    EXPECT_EQ(state().getCurrentState(), GS_MAIN_MENU);
    EXPECT_EQ(state().getLevel(), nullptr);
    EXPECT_EQ(game.getGraphics()->getWorldRenderList()->getSize(), 0);
  });

  DiagnosticsCapture diagnostics;
  play();
  EXPECT_TRUE(diagnostics.reported({}));
  EXPECT_FALSE(state().isAppActive());
}

TEST_F(ShippedGamePlay, EveryObjectiveOfEveryLevelLeadsOnToTheEndAndStartBeginsAgain) {
  click(env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START), [&](Game&) { ASSERT_EQ(state().getCurrentLevel(), 0u); });
  const uint32_t levels = state().getLevels().size();
  ASSERT_EQ(levels, 9u);  // three acts of three levels
  for (uint32_t level = 0; level < levels; ++level) {
    for (int32_t event = 2; event <= 4; ++event) {
      script.push_back({{}, {}, 1, [&](Game&) { standOnMarker(); }});
      if (event == 4) {
        // The last marker: "Level complete" over the level, which stays until the hold ends.
        script.push_back({{}, {}, 1, [&, level](Game&) {
                            EXPECT_EQ(state().getCurrentState(), GS_LEVEL_COMPLETE);
                            EXPECT_EQ(state().getCurrentLevel(), level);
                          }});
      }
      const int32_t frames = event == 4 ? GameStateManager::LEVEL_COMPLETE_FRAMES : 1;
      script.push_back({{}, {}, frames, [&, level, event, levels](Game&) {
                          if (level + 1 == levels && event == 4) {
                            // The last event of the last level: the end screen, nothing loaded.
                            EXPECT_EQ(state().getCurrentState(), GS_GAME_END);
                            EXPECT_EQ(state().getLevel(), nullptr);
                            return;
                          }
                          ASSERT_EQ(state().getCurrentState(), GS_OBJECTIVE);
                          // The fourth run of a level's script loads the next level at its first objective.
                          EXPECT_EQ(state().getCurrentLevel(), event == 4 ? level + 1 : level);
                          EXPECT_EQ(state().getTileEvents()->getEventCounter(), event == 4 ? 1 : event);
                          EXPECT_NE(state().getObjectiveOverlay().imageId, TextureManager::FAILED_LOAD);
                        }});
      if (level + 1 < levels || event < 4) press(KeyCodes::TAB, [&](Game&) { EXPECT_TRUE(state().isGameInProgress()); });
    }
  }
  click(env.buttonCentre(GS_GAME_END, ButtonCommands::QUIT), [&](Game&) { EXPECT_EQ(state().getCurrentState(), GS_MAIN_MENU); });
  click(env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START), [&](Game&) {
    EXPECT_EQ(state().getCurrentState(), GS_GAME_IN_PROGRESS);
    EXPECT_EQ(state().getCurrentLevel(), 0u);
  });

  DiagnosticsCapture diagnostics;
  play();
  EXPECT_TRUE(diagnostics.reported({}));
}

}  // namespace
