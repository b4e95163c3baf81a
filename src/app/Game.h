#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/PlatformServices.h"
#include "app/PlayContext.h"
#include "app/PlayEventQueue.h"
#include "graphics/Viewport.h"
#include "platform/PlatformEvents.h"

enum GameState : int32_t;
class GameSession;
class GameStateManager;
class GameGUI;
class GameText;
class LevelLoader;
class GameGraphics;
class GameInput;
class GameOS;
class GameTimer;
class GameAudio;
class CommandStep;
class Level;

// The program put together: owns the session, the play events, the viewport, the state manager,
// the GUI, the text, the platform services and the audio, and runs the main loop. The framework's
// parts take the services they use; the game layer's take the play context, which refers to what
// the game owns. Only where the program is put together is the game itself known. The platform's
// events (quit, focus loss, device reset) reach it through PlatformEvents.
class Game : public PlatformEvents {
 public:
  using Callback = std::function<void(Game&)>;

  Game();
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // What the game layer works with. A game is handed on as its context where one is wanted.
  PlayContext& play() { return context; }
  operator PlayContext&() { return context; }  // NOLINT: a game is its context to the game layer

  GameStateManager* getStateManager() { return stateManager.get(); }
  GameGUI* getGUI() { return gui.get(); }
  GameText* getText() { return text.get(); }
  LevelLoader* getDataLoader() { return dataLoader; }
  GameGraphics* getGraphics() { return services.graphics.get(); }
  GameInput* getInput() { return services.input.get(); }
  GameOS* getOS() { return services.os.get(); }
  GameTimer* getTimer() { return services.timer.get(); }
  GameAudio* getAudio() { return services.audio.get(); }
  PlayEventQueue& getEvents() { return events; }
  // The rectangle of the world shown, which follows the player; it outlives every level.
  Viewport& getViewport() { return viewport; }

  GameState getCurrentState() const;
  bool isLevelLoaded() const;
  // The running level, held by the state manager; null when none is.
  Level* getLevel();

  // The loader outlives the game; the game only refers to it.
  void setDataLoader(LevelLoader* loader);
  // The game layer's own session; destroyed after the level and the services that may refer to it.
  void setSession(std::unique_ptr<GameSession> newSession);
  void setPlatformServices(std::unique_ptr<GameGraphics> newGraphics, std::unique_ptr<GameInput> newInput,
                           std::unique_ptr<GameOS> newOS, std::unique_ptr<GameTimer> newTimer);
  void initAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
                 const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank);
  void setInitCallback(Callback callback) { initCallback = std::move(callback); }
  void setFrameCallback(Callback callback) { frameCallback = std::move(callback); }
  // What the input and the screens queued, run after the input (not owned; null: none).
  void setCommandStep(CommandStep* step) { commandStep = step; }
  // Off: frames run without the drawing end and without filling the render lists (a replay being
  // verified, or fast-forwarded); nothing drawn changes play.
  void setDrawing(bool on) { drawing = on; }

  // Runs frames until the application stops being active: the loop's start, then its frames.
  void runGameLoop();
  // The loop's start: the timer starts measuring and the init callback runs.
  void startLoop();
  // One frame of the loop: one window event, the input, then (unless the input stopped the
  // application) the commands the input queued, the logic, the drawing and the audio.
  void runFrame();
  // The state's logic, then the frame's play events to their listeners, the texts and the lists.
  void processGameLogic();
  // The drawing end of a frame: the frame callback, then the renderer draws and presents.
  void renderFrame();
  void startGame(const std::wstring& levelName);
  // Loads the level at that index of the level list and leaves the menu's music.
  void startGame(uint32_t levelIndex);
  void quitGame();
  // Kept for its name: the renderer recovers a lost device itself, in its own frame.
  void reloadAllDevices();
  // The window reported a lost device or lost render targets: the renderer recovers next frame.
  void reportDeviceReset() override;
  void shutdown() override;
  // The window lost focus or a gamepad went away: a running level pauses; nothing else changes.
  // Diverted, the request goes to the diverter instead (a replay being watched repeats the
  // recorded pauses itself, and the watcher's own must not change its play).
  void pauseRunningLevel() override;
  void divertPlatformPauses(std::function<void()> diverter) { pauseDiverter = std::move(diverter); }
  // Releases the audio and the platform services; the renderer goes before the window it draws in.
  void releaseServices();

 private:
  // Destroyed last: the level and the listeners refer to what the session owns.
  std::unique_ptr<GameSession> session;
  PlayEventQueue events;
  Viewport viewport;
  std::unique_ptr<GameStateManager> stateManager;
  std::unique_ptr<GameGUI> gui;
  std::unique_ptr<GameText> text;
  LevelLoader* dataLoader = nullptr;
  PlatformServices services;
  PlayContext context;
  Callback initCallback;
  Callback frameCallback;
  CommandStep* commandStep = nullptr;
  std::function<void()> pauseDiverter;
  bool drawing = true;
};
