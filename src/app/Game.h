#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum GameState : int32_t;
class GameStateManager;
class GameGUI;
class GameText;
class GameDataLoader;
class GameGraphics;
class GameInput;
class GameOS;
class GameTimer;
class GameAudio;
class World;
class SpriteManager;
class Physics;
class Viewport;

// The hub: owns the state manager, the GUI, the text, the platform services and the audio, and
// runs the main loop. This header only declares it: every service is forward-declared, so a
// framework file that takes the game pulls in nothing above its own folder, and reaches only the
// parts whose headers it may include.
class Game {
 public:
  using Callback = std::function<void(Game&)>;

  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameStateManager* getStateManager() { return stateManager.get(); }
  GameGUI* getGUI() { return gui.get(); }
  GameText* getText() { return text.get(); }
  GameDataLoader* getDataLoader() { return dataLoader; }
  GameGraphics* getGraphics() { return graphics.get(); }
  GameInput* getInput() { return input.get(); }
  GameOS* getOS() { return os.get(); }
  GameTimer* getTimer() { return timer.get(); }
  GameAudio* getAudio() { return audio.get(); }

  // The running level's parts and facts, held by the state manager and the GUI; they let the
  // framework's operations reach what they need without the upper layers' headers.
  GameState getCurrentState() const;
  bool isLevelLoaded() const;
  World& getWorld();
  SpriteManager& getSpriteManager();
  Physics& getPhysics();
  Viewport& getViewport();

  // The loader outlives the game; the game only refers to it.
  void setDataLoader(GameDataLoader* loader) { dataLoader = loader; }
  void setPlatformServices(std::unique_ptr<GameGraphics> newGraphics, std::unique_ptr<GameInput> newInput,
                           std::unique_ptr<GameOS> newOS, std::unique_ptr<GameTimer> newTimer);
  void initAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
                 const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank);
  void setInitCallback(Callback callback) { initCallback = std::move(callback); }
  void setFrameCallback(Callback callback) { frameCallback = std::move(callback); }

  // Runs frames until the application stops being active: the loop's start, then its frames.
  void runGameLoop();
  // The loop's start: the timer starts measuring and the init callback runs.
  void startLoop();
  // One frame of the loop: one window event, the input, then (unless the input stopped the
  // application) the logic, the drawing and the audio.
  void runFrame();
  void processGameLogic();
  // The drawing end of a frame: the frame callback, then the renderer draws and presents.
  void renderFrame();
  void startGame(const std::wstring& levelName);
  void quitGame();
  void reloadAllDevices();
  // The window reported a lost device or lost render targets: the renderer recovers next frame.
  void reportDeviceReset();
  void shutdown();
  // The window lost focus or a gamepad went away: a running level pauses; nothing else changes.
  void pauseRunningLevel();
  // Releases the audio and the platform services; the renderer goes before the window it draws in.
  void releaseServices();

 private:
  std::unique_ptr<GameStateManager> stateManager;
  std::unique_ptr<GameGUI> gui;
  std::unique_ptr<GameText> text;
  GameDataLoader* dataLoader = nullptr;
  std::unique_ptr<GameGraphics> graphics;
  std::unique_ptr<GameInput> input;
  std::unique_ptr<GameOS> os;
  std::unique_ptr<GameTimer> timer;
  std::unique_ptr<GameAudio> audio;
  Callback initCallback;
  Callback frameCallback;
};
