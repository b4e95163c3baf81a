// One frame of the renderer on the software renderer: 1000 world items, 100 GUI items and the HUD
// text, drawn the way the main loop draws them; and a frame of the chat box fed megabyte lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "game/hud/Dialog.h"
#include "game/hud/VexmoorTextGenerator.h"

namespace {

// Headless, as the tests run.
void useHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}

void renderFrame(benchmark::State& state) {
  useHeadlessDrivers();
  TestEnvironment scene{1024, 768};
  Game& game = scene.game();
  SdlGraphics& graphics = scene.graphics();
  const uint32_t tile =
      graphics.getWorldTextureManager()->loadTexture(scene.scratch().writeImage("tile.png", 32, 32, 0xFF337744));
  const uint32_t button =
      graphics.getGUITextureManager()->loadTexture(scene.scratch().writeImage("button.png", 64, 24, 0xC0AA2222));
  VexmoorTextGenerator& hud = scene.textGenerator();
  game.getStateManager()->setCurrentState(GS_GAME_IN_PROGRESS);
  SpriteProperties& player = TestLevel::runningLevel(game).getSprites().getPlayer().getProperties();
  player.collisionWidth = 32.0f;
  player.collisionHeight = 32.0f;
  player.hitPoints = 100;
  player.ammoInClip = 30;
  player.ammoReserve = 90;
  scene.pollMouse(700, 500);
  scene.step();  // the loop's start places the hit points

  RenderList& world = *graphics.getWorldRenderList();
  RenderList& gui = *graphics.getGUIRenderList();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) world.addRenderItem(tile, (i % 32) * 32 - 8, (i / 32) * 24 - 8, 0, 255, 32, 32);
    for (int i = 0; i < 100; ++i) gui.addRenderItem(button, (i % 10) * 100, (i / 10) * 70, 0, 200, 64, 24);
    hud.updateText();
    scene.drawFrame();
  }
}

// A chat file of two megabyte lines: each frame says the next line, so the box's four lines all
// change and are composed again, each no wider than the screen.
void chatBoxOfMegabyteLines(benchmark::State& state) {
  useHeadlessDrivers();
  TestEnvironment scene{1024, 768};
  Game& game = scene.game();
  Dialog& dialog = scene.textGenerator().getDialog();
  const size_t megabyte = size_t{1} << 20;
  dialog.loadChatLines(game, scene.scratch().write("chat.txt", "header\n" + std::string(megabyte, 'W') + "\n" +
                                                                   std::string(megabyte, 'M')));
  for (auto _ : state) {
    dialog.sayNextChatLine(game);
    scene.drawFrame();
  }
}

}  // namespace

BENCHMARK(renderFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(chatBoxOfMegabyteLines)->Unit(benchmark::kMicrosecond);
