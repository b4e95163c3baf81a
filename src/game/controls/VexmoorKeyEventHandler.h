#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/screens/KeyBindingsMenu.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/ControlsKeyList.h"
#include "platform/KeyEventHandler.h"
#include "sprites/Vector2D.h"

class AnimatedSprite;
class BotFactory;
class PlayContext;
class GameInput;
class KeyBindings;
class Level;
class LevelReload;
class PlayCommands;
class ReplayRecorder;
class SettingsFile;
class VexmoorSession;

// The player's keyboard, mouse and gamepad, once per frame after the keys are polled and before
// the GUI sees the mouse. Pausing, resuming, reloading and the level jumps are queued for the
// frame's command step. While a level runs: pause, reload, invincibility, summoning the helper,
// walking, aiming, shooting and the viewport following the player. In every state: leaving the
// pause and objective screens, Escape out of the Controls and About screens, the Options and key
// bindings screens, the Controls screen's key list, the gamepad on the menus, the window,
// screenshot and sound keys, F9 (saves the running level's replay), the target frame rate and the
// level-jump keys.
// The first presses and the click flag live in the input service; the handler remembers whether
// the level was running when the click was made and where the gamepad last aimed. The keys are
// the player's bindings in the session's settings. The game and the session (the pools the
// helpers and shots come from, the settings) and the queue are not owned and outlive the handler.
class VexmoorKeyEventHandler : public KeyEventHandler {
 public:
  static constexpr float WALK_SPEED = 200.0f;        // pixels per second
  static constexpr float SUMMON_OFFSET = 40.0f;      // pixels right of and below the player
  static constexpr int32_t HELPER_SPEED = 50;        // pixels per second, for a helper built new
  static constexpr float FOLLOW_FACTOR = 0.0007f;    // viewport step per squared pixel off centre
  static constexpr int32_t MIN_TARGET_FPS = 5;
  static constexpr int32_t MAX_TARGET_FPS = 100;
  // What the player is told when Home or End changes the target frame rate: "Target 61 fps".
  static const std::wstring& targetRateMessage(int32_t rate);
  static constexpr int32_t LEVEL_JUMPS = 9;          // Left Ctrl with 1 to 9: levels 0 to 8
  static inline const std::wstring NEED_AMMO = L"NEED AMMO!!!!";
  static inline const std::wstring NO_MORE_BOTS = L"You've reached the maximum number of bots!";

  VexmoorKeyEventHandler(PlayContext& play, VexmoorSession& session, PlayCommands& commands);

  void handleKeyEvents() override;
  // The level designer's reload (F5, and the watch) in every state with a level (not owned; it
  // outlives the handler; null: none).
  void setLevelReload(LevelReload* reload) { levelReload = reload; }

 private:
  // Steps of a running level; returns whether this frame's pause key paused the game.
  bool playLevel(Level& level);
  // Escape and the pause keys: pause a level in play, resume a paused one (not by the press that
  // paused it) and close the objective screen.
  void pauseOrResume(bool pausedThisFrame);
  // Escape or a pause key (Tab and the gamepad's Start at first): each pauses and resumes.
  bool isPauseKeyPressed(const GameInput& input) const;
  void reload(AnimatedSprite& player);
  void toggleInvincibility(AnimatedSprite& player);
  void summonHelper(Level& level);
  // The walking velocity the held keys ask for, or else the left stick: 200 pixels per second in
  // any direction.
  Vector2D walkingVelocity(const GameInput& input) const;
  // The right stick turns the aim; while the gamepad owns the cursor it stays on the aim around
  // the player.
  void aimWithGamepad(const AnimatedSprite& player);
  // The gamepad's or the keyboard's shoot key, once per press; the mouse shoots besides.
  bool isShotKeyPressed(const GameInput& input) const;
  const KeyBindings& keys() const;
  void shoot(Level& level);
  void followPlayer(const Level& level);
  // The signed step (pixels) of the viewport along one axis towards centring the player; none when
  // it is centred already. A step of 0 still moves (and so clamps) the viewport.
  static std::optional<int32_t> followStep(float playerPosition, int32_t textureSize, int32_t screenSize, int32_t viewportPosition);
  void changeTargetFrameRate();
  void jumpToLevels();
  // Keeps a copy of the running level's replay and says so.
  void saveReplay();
  // A click is a shot in the frame after it only when it was made in the running level: the
  // click on "Start" or "Resume" that begins play is not also a shot at the button.
  PlayContext& play;
  PlayCommands& commands;
  BotFactory& bots;
  SettingsFile& settings;
  ReplayRecorder& recorder;
  OptionsMenu options;
  KeyBindingsMenu keyBindings;
  ControlsKeyList controlsList;
  bool clickWasInPlay = false;
  Vector2D gamepadAim{1.0f, 0.0f};  // unit vector, y down: the right stick's last direction
  LevelReload* levelReload = nullptr;
};
