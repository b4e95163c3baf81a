#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "game/program/FrameCallbacks.h"
#include "game/controls/PlayCommands.h"
#include "game/controls/VexmoorButtonEventHandler.h"
#include "game/content/LevelReload.h"
#include "game/content/VexmoorDataLoader.h"
#include "game/content/VexmoorSession.h"
#include "game/controls/VexmoorKeyEventHandler.h"
#include "graphics/RenderItem.h"
#include "gui/GameState.h"
#include "platform/MousePoint.h"
#include "support/FakeClock.h"
#include "support/Pixels.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInput.h"
#include "support/TestLevel.h"
#include "support/WorkingDirectory.h"
#include "sprites/SpriteManager.h"
#include "world/Level.h"

class BotFactory;
class Button;
class GameStateManager;
class Level;
class Physics;
class RenderList;
class SdlGraphics;
class SpriteManager;
class VexmoorTextGenerator;
class Viewport;
class World;

// The one headless game every test builds on: a hidden SDL window and the software renderer, the
// real input service reading a scripted input, the frame timer on a fake clock, the game's own
// text generator and frame callbacks, a session of its own whose random numbers are seeded, and
// the content folder the test chose as the working directory. The game advances only when the
// test steps it.
class Projectile;

class TestEnvironment {
 public:
  struct Setup {
    int32_t width;  // screen size in game pixels
    int32_t height;
    // The working directory while the environment lives, where the game finds its content by
    // relative paths; empty: the environment's own scratch folder, where nothing is found.
    std::filesystem::path contentFolder;
    // The game's contact rules and a 32 x 32 player at (1000, 1000), for the program's bots to meet.
    bool botPlay;
  };
  // The seed of the game's random numbers in every test.
  static constexpr uint32_t TEST_SEED = 20261212;
  static inline const std::filesystem::path SHIPPED_CONTENT{VEXMOOR_ASSETS_DIR};
  static inline const std::filesystem::path FIXTURES{VEXMOOR_FIXTURES_DIR};

  // The content folder (the shipped one unless another is given) at its configuration's screen size.
  static Setup shippedGame(const std::filesystem::path& contentFolder = SHIPPED_CONTENT);
  // Bot play on a 640 x 480 screen in the shipped content folder, where the bots' images are.
  static Setup botPlay();

  // A 320 x 240 screen in the environment's scratch folder.
  TestEnvironment();
  TestEnvironment(int32_t width, int32_t height, const std::filesystem::path& contentFolder = {});
  explicit TestEnvironment(const Setup& setup);
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  Game& game() { return *theGame; }
  SdlGraphics& graphics() { return *sdlGraphics; }
  VexmoorDataLoader& loader() { return dataLoader; }
  LevelReload& levelReload() { return levelReloader; }
  // What the handlers queue for the frame's command step.
  PlayCommands& commands() { return playCommands; }
  VexmoorTextGenerator& textGenerator() { return *generator; }
  ScriptedInput& input() { return *scriptedInput; }
  FakeClock& clock() { return fakeClock; }
  TestLevel& level() { return testLevel; }
  BotFactory& factory() { return session.getBotFactory(); }
  // The session's settings: the defaults, with no file behind them until a test loads one.
  SettingsFile& settings() { return session.getSettings(); }
  // The session's progress: none, with no file behind it until a test loads one.
  ProgressFile& progress() { return session.getProgress(); }
  // Records every level from now on into the folder, as the game does into the player's.
  ReplayRecorder& recorder() { return session.getRecorder(); }
  VexmoorSession& vexmoorSession() { return session; }
  const ScratchFolder& scratch() const { return scratchFolder; }
  GameStateManager& state();
  // The running level; an empty one is made to run first when there is none, for a test that
  // builds its own level piece by piece.
  Level& running();
  SpriteManager& sprites();
  World& world();
  Physics& physics();
  // What the running level's sprites look at in a frame, as the game hands it to them.
  SpriteManager::FrameServices frameServices();
  Viewport& viewport();
  RenderList& worldList();

  // Optional parts, as the entry point builds them (the content folder must be the shipped one):
  // the configuration's colours and viewport, the chat lines, the level list, the GUI, the audio
  // and both Vexmoor handlers.
  void loadShippedGame();
  void loadShippedLevelList();
  void registerKeyHandler();
  // A running level for the controls (a bot-play environment): open floor of 100 x 100 tiles, the
  // viewport centred on the player at (1000, 1000), the key handler registered.
  static constexpr int32_t CENTRED_VIEW_X = 1000 - 320 + 16;  // world pixels, for 640 x 480
  static constexpr int32_t CENTRED_VIEW_Y = 1000 - 240 + 16;
  void startControlledLevel();
  // The shots in play, in list order.
  std::vector<Projectile*> shots();

  // One frame of the main loop, exactly as the game runs it (the first also starts the loop):
  // returns whether the game still runs. A game that has stopped runs no more frames.
  bool step();
  // Up to that many frames, fewer when the game stops.
  bool step(int frames);
  // The watcher runs in each frame after the game's frame callbacks, right before drawing, when
  // the frame's render lists are full.
  void watchFrames(Game::Callback watcher);

  // Parts of a frame, for tests of one part: the input service polls once (its handlers run) and
  // the commands they queued run, as in the frame's command step;
  // one physics step with the contact rules; the drawing end of a frame. After the poll and the
  // step the play events posted meanwhile reach their listeners, as at the end of a frame's logic.
  void pollInput();
  // Moves the mouse (game pixels), sets the left button and polls the input once.
  void pollMouse(int32_t x, int32_t y, bool leftButtonDown = false);
  // Holds exactly these keys and buttons, puts the mouse and the sticks there and polls once.
  void pollHolding(const std::vector<int>& held, MousePoint mouse, GamepadSticks sticks = {});
  // The message shown above the player.
  std::wstring playerMessage();
  void physicsStep();
  void drawFrame();
  // The GUI's render items for the current state, as the renderer would get them now.
  std::vector<RenderItem> guiItemsNow();
  // What the renderer shows now.
  Pixels screen() const;

  // The button carrying the command on the screen of that state; throws when there is none.
  const Button& button(GameState state, const std::wstring& command);
  MousePoint buttonCentre(GameState state, const std::wstring& command);
  // The items of a render list in drawing order; the list is left as it was.
  static std::vector<RenderItem> itemsOf(RenderList& list);

 private:
  // A session seeded with TEST_SEED, handed to the game.
  static VexmoorSession& installSession(Game& game);
  // The hidden window, the renderer, the input on the scripted source and the timer on the clock.
  void installServices(int32_t width, int32_t height);
  // The game's own text generator, initialised.
  void installText();

  ScratchFolder scratchFolder;
  WorkingDirectory workingDirectory;
  FakeClock fakeClock;
  std::unique_ptr<Game> theGame;
  VexmoorSession& session;  // owned by the game
  // What refers to the game is made after it and goes before it, as in the entry point.
  VexmoorDataLoader dataLoader;
  LevelReload levelReloader;
  PlayCommands playCommands;
  VexmoorButtonEventHandler buttonHandler;
  VexmoorKeyEventHandler keyHandler;
  FrameCallbacks callbacks;
  TestLevel testLevel;
  SdlGraphics* sdlGraphics = nullptr;          // owned by the game
  ScriptedInput* scriptedInput = nullptr;      // owned by the game's input service
  VexmoorTextGenerator* generator = nullptr;   // owned by the game's text
  bool loopStarted = false;
};
