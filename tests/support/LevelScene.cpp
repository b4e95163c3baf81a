#include "support/LevelScene.h"

#include <cmath>

#include "app/GameStateManager.h"
#include "graphics/GameGraphics.h"
#include "platform/KeyCodes.h"
#include "sprites/SpriteManager.h"

namespace {
constexpr int32_t LEG_FRAMES = 90;     // frames walked in one direction
constexpr int32_t SHOT_INTERVAL = 7;   // frames
constexpr int32_t HELPER_FRAMES = 40;  // a helper is called every this many frames at the start
constexpr int32_t HELPERS = 3;
constexpr int32_t RELOAD_FRAMES = 240;  // one clip lasts 30 shots, 210 frames
constexpr int LEGS[] = {'D', 'S', 'A', 'W'};  // a closed circuit
}  // namespace

LevelScene::LevelScene(int32_t width, int32_t height, Pace shooting)
    : env(TestEnvironment::Setup{width, height, TestEnvironment::SHIPPED_CONTENT, false}), pace(shooting) {
  env.loadShippedGame();
  env.game().startLoop();
}

void LevelScene::startLevel(const std::wstring& levelName, const std::wstring& levelFile) {
  Game& game = env.game();
  if (!levelFile.empty()) game.getStateManager()->getLevels().add({levelName, levelFile, {}});
  game.startGame(levelName);
  // The bots never end the play: every frame is one of a level in play.
  env.sprites().getPlayer().setInvincible(true);
}

void LevelScene::pollInput(int32_t frame) {
  ScriptedInput& input = env.input();
  input.keys.fill(false);
  input.keys[LEGS[(frame / LEG_FRAMES) % 4]] = true;
  input.keys[KeyCodes::SPACE] = frame % HELPER_FRAMES == 0 && frame < HELPER_FRAMES * HELPERS;
  if (pace == Pace::STEADY) {
    input.keys[KeyCodes::LEFT_BUTTON] = frame % SHOT_INTERVAL == 0;
    input.keys['R'] = frame % RELOAD_FRAMES == RELOAD_FRAMES - 1;
  } else {
    input.keys[KeyCodes::LEFT_BUTTON] = frame % 2 == 0;
    input.keys['R'] = env.sprites().getPlayer().getProperties().ammoInClip == 0;
  }
  // An objective reached is read and closed at once.
  input.keys[KeyCodes::TAB] = env.state().isObjectiveShown();
  // Round the middle of the screen, where the player is kept.
  const double angle = frame * 0.05;
  const GameGraphics& screen = *env.game().getGraphics();
  input.mouse = MousePoint{screen.getScreenWidth() / 2 + static_cast<int32_t>(std::lround(200.0 * std::cos(angle))),
                           screen.getScreenHeight() / 2 + static_cast<int32_t>(std::lround(200.0 * std::sin(angle)))};
  env.pollInput();
}
