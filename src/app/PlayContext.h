#pragma once

#include "app/PlatformServices.h"
#include "app/PlayEventQueue.h"
#include "graphics/Viewport.h"
#include "gui/GameState.h"

class GameGUI;
class PlatformEvents;
class GameStateManager;
class GameText;
class Level;
struct LevelRun;

// What the game layer's controls, rules, HUD and screens work with: the state machine and the
// running level with its run, the play events, the viewport, the GUI, the text and the platform's
// services. It refers to them only; the program owns them all, and they outlive every user of the
// context. It runs no frame and starts no level: the program does, and the input and the screens
// ask for that through the frame's commands.
class PlayContext {
 public:
  PlayContext(GameStateManager& states, PlayEventQueue& events, Viewport& viewport, GameGUI& gui, GameText& text,
              PlatformServices& services, PlatformEvents& program)
      : states(states), events(events), viewport(viewport), gui(gui), text(text), services(services), program(program) {}
  PlayContext(const PlayContext&) = delete;
  PlayContext& operator=(const PlayContext&) = delete;

  GameStateManager* getStateManager() { return &states; }
  GameState getCurrentState() const;
  bool isLevelLoaded() const;
  // The running level, and its run; null when none is.
  Level* getLevel();
  LevelRun* getRun();
  PlayEventQueue& getEvents() { return events; }
  // The rectangle of the world shown, which follows the player; it outlives every level.
  Viewport& getViewport() { return viewport; }
  GameGUI* getGUI() { return &gui; }
  GameText* getText() { return &text; }
  // The platform's services: null until installed.
  GameGraphics* getGraphics() { return services.graphics.get(); }
  GameInput* getInput() { return services.input.get(); }
  GameOS* getOS() { return services.os.get(); }
  GameTimer* getTimer() { return services.timer.get(); }
  GameAudio* getAudio() { return services.audio.get(); }
  // The program's own stop (Exit), as the platform's quit reaches it.
  PlatformEvents& getProgram() { return program; }

 private:
  GameStateManager& states;
  PlayEventQueue& events;
  Viewport& viewport;
  GameGUI& gui;
  GameText& text;
  PlatformServices& services;
  PlatformEvents& program;
};
