#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sprites/AnimatedSpriteType.h"
#include "sprites/SpriteManager.h"
#include "world/CarriedState.h"
#include "world/LevelRun.h"
#include "world/Physics.h"
#include "script/TileEventScript.h"
#include "world/World.h"

class GameInput;
class RenderList;
class TextGenerator;
class Viewport;

// One running level: everything that lives exactly as long as it. Built empty, dressed by the
// level builder from the parsed level data, and destroyed whole when the level is left or
// reloaded. The bots its sprite manager lists belong to the session's pools, which outlive every
// level; the physics drops their bodies when the level goes.
class Level {
 public:
  // The level's place in the level list (its script is named after it).
  explicit Level(uint32_t index);
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  uint32_t getIndex() const { return index; }
  // "TileEventScript1.lua" for level 0, "TileEventScript2.lua" for level 1, and so on: the
  // script of a level whose file names none.
  static std::string defaultScriptFile(uint32_t levelIndex);
  // The level's objective script, run at its load and at each marker reached.
  const std::string& getScriptFile() const { return scriptFile; }
  void setScriptFile(std::string file) { scriptFile = std::move(file); }
  World& getWorld() { return world; }
  const World& getWorld() const { return world; }
  SpriteManager& getSprites() { return sprites; }
  const SpriteManager& getSprites() const { return sprites; }
  Physics& getPhysics() { return physics; }
  TileEventScript& getTileEvents() { return tileEvents; }
  // The player's look, which the player sprite refers to.
  AnimatedSpriteType& getPlayerType() { return playerType; }
  LevelRun& getRun() { return run; }
  const LevelRun& getRun() const { return run; }
  // What the run hands on now: the player's state and the objectives reached (at most the
  // level's last, so a level complete carries no more than it has).
  CarriedState carried() const;
  // Takes the player's state in, and runs the script again up to the objectives reached (at most
  // the level's last), as it ran in play.
  void carryIn(const CarriedState& state);

  // One frame of play: the sprites (mouse selection, animation, thinking), then the fog around
  // the player, then the physics step with the contact rules. The texts show the mouse selection.
  void update(const Viewport& viewport, const GameInput& input, TextGenerator* text);
  // The frame's level items: the world's layers, the sprites, then the fog over them.
  void addRenderItems(RenderList& list, const Viewport& viewport);

 private:
  uint32_t index;
  std::string scriptFile;
  LevelRun run;
  // Made in this order and destroyed in the reverse: the physics goes before the sprites and the
  // world it refers to, taking every body with it, so no sprite keeps a body of a world that is gone.
  World world;
  AnimatedSpriteType playerType;
  SpriteManager sprites;
  Physics physics;
  TileEventScript tileEvents;
};
