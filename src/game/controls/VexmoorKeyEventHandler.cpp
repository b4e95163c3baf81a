#include "game/controls/VexmoorKeyEventHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "game/bots/BotFactory.h"
#include "game/content/LevelBuilder.h"
#include "game/controls/GamepadMenu.h"
#include "game/controls/PlayCommands.h"
#include "game/rules/PlayerAim.h"
#include "game/screens/SessionKeys.h"
#include "game/content/LevelReload.h"
#include "game/save/KeyBindings.h"
#include "game/bots/HelperBot.h"
#include "game/bots/Projectile.h"
#include "game/content/VexmoorSession.h"
#include "game/replay/ReplayRecorder.h"
#include "graphics/GameGraphics.h"
#include "gui/GameGUI.h"
#include "platform/GameInput.h"
#include "platform/GameTimer.h"
#include "sprites/SpriteManager.h"
#include "sprites/Vector2D.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/Viewport.h"
#include "world/Level.h"

VexmoorKeyEventHandler::VexmoorKeyEventHandler(PlayContext& playing, VexmoorSession& session, PlayCommands& queue)
    : play(playing),
      commands(queue),
      bots(session.getBotFactory()),
      settings(session.getSettings()),
      recorder(session.getRecorder()),
      options(playing, settings),
      keyBindings(playing, settings),
      controlsList(playing, settings) {}

const KeyBindings& VexmoorKeyEventHandler::keys() const { return settings.values().keys; }

void VexmoorKeyEventHandler::handleKeyEvents() {
  GameStateManager& stateManager = *play.getStateManager();
  const GameInput& input = *play.getInput();
  // Decided once: a level running when the frame began plays this frame out, even if it pauses.
  Level* level = play.getLevel();
  pauseOrResume(stateManager.isGameInProgress() && level && playLevel(*level));
  const GameState state = stateManager.getCurrentState();
  if (input.isKeyDownForFirstTime(KeyCodes::ESCAPE) && (state == GS_CONTROLS_MENU || state == GS_ABOUT_MENU || state == GS_RECORDS_MENU)) {
    stateManager.setCurrentState(GS_MAIN_MENU);
  }
  // On the key bindings screen a key is a key to bind, not the sound or window key it is now.
  const bool boundKeysAct = state != GS_KEY_BINDINGS_MENU;
  options.handle();
  keyBindings.handle();
  controlsList.update();
  if (!stateManager.isGameInProgress()) GamepadMenu::handle(play);
  SessionKeys::handle(play, settings, boundKeysAct);
  if (boundKeysAct && input.isKeyDownForFirstTime(KeyCodes::F9)) saveReplay();
  changeTargetFrameRate();
  jumpToLevels();
  if (levelReload && levelReload->isDue()) commands.queue(PlayCommands::RELOAD);
  // The GUI handles this frame's click after this call, in the state left now.
  clickWasInPlay = stateManager.isGameInProgress();
}

bool VexmoorKeyEventHandler::playLevel(Level& level) {
  const GameInput& input = *play.getInput();
  AnimatedSprite& player = level.getSprites().getPlayer();
  const bool pause = isPauseKeyPressed(input);
  if (keys().isDownForFirstTime(input, KeyBindings::RELOAD) || keys().isDownForFirstTime(input, KeyBindings::PAD_RELOAD)) {
    reload(player);
  }
  // Once per press of I while Left Ctrl is held, however long both are held.
  if (input.isKeyDown(KeyCodes::LEFT_CONTROL) && input.isKeyDownForFirstTime('I')) toggleInvincibility(player);
  if (keys().isDownForFirstTime(input, KeyBindings::SUMMON) || keys().isDownForFirstTime(input, KeyBindings::PAD_SUMMON)) {
    summonHelper(level);
  }
  const Vector2D velocity = walkingVelocity(input);
  player.getProperties().speed = WALK_SPEED;
  aimWithGamepad(player);
  if ((input.wasMouseClicked() && clickWasInPlay) || isShotKeyPressed(input)) shoot(level);
  // No movement key held: the player stops at once.
  player.getProperties().setVelocity(velocity.x, velocity.y);
  followPlayer(level);
  return pause;
}

void VexmoorKeyEventHandler::pauseOrResume(bool pausedThisFrame) {
  const GameStateManager& stateManager = *play.getStateManager();
  if (!isPauseKeyPressed(*play.getInput())) return;
  if (pausedThisFrame) {
    commands.queue(PlayCommands::PAUSE);
  } else if (stateManager.isPaused() || stateManager.isObjectiveShown()) {
    commands.queue(PlayCommands::RESUME);
  }
}

bool VexmoorKeyEventHandler::isPauseKeyPressed(const GameInput& input) const {
  return input.isKeyDownForFirstTime(KeyCodes::ESCAPE) || keys().isDownForFirstTime(input, KeyBindings::PAUSE) ||
         keys().isDownForFirstTime(input, KeyBindings::PAD_PAUSE);
}

bool VexmoorKeyEventHandler::isShotKeyPressed(const GameInput& input) const {
  return keys().isDownForFirstTime(input, KeyBindings::SHOOT) || keys().isDownForFirstTime(input, KeyBindings::PAD_SHOOT);
}

void VexmoorKeyEventHandler::toggleInvincibility(AnimatedSprite& player) {
  player.setInvincible(!player.isInvincible());
  VexmoorTextGenerator::tellPlayer(play, player.isInvincible() ? VexmoorTextGenerator::INVINCIBLE : VexmoorTextGenerator::VULNERABLE);
}

void VexmoorKeyEventHandler::aimWithGamepad(const AnimatedSprite& player) {
  GameInput& input = *play.getInput();
  const GamepadSticks& sticks = input.getSticks();
  if (sticks.isRightStickMoved()) gamepadAim = Vector2D{sticks.rightX, sticks.rightY}.normalised();
  if (sticks.isRightStickMoved() || input.isCrosshairOnGamepad()) {
    input.placeCrosshair(PlayerAim::gamepadCrosshair(player.getProperties(), play.getViewport(), gamepadAim));
  }
}

void VexmoorKeyEventHandler::reload(AnimatedSprite& player) {
  SpriteProperties& properties = player.getProperties();
  if (properties.ammoReserve != 0) {
    play.getEvents().post(PlayEvent{PlayEvent::RELOADED, &player});
    // A fresh clip from the reserve; rounds still in the old clip are thrown away.
    if (properties.ammoReserve >= LevelBuilder::CLIP_SIZE) {
      properties.ammoReserve = static_cast<uint16_t>(properties.ammoReserve - LevelBuilder::CLIP_SIZE);
      properties.ammoInClip = LevelBuilder::CLIP_SIZE;
    } else {
      properties.ammoInClip = properties.ammoReserve;
      properties.ammoReserve = 0;
    }
  }
  // Looked at after the reload, so a reload that takes the last rounds says so at once.
  if (properties.ammoReserve == 0) VexmoorTextGenerator::tellPlayer(play, NEED_AMMO);
}

void VexmoorKeyEventHandler::summonHelper(Level& level) {
  // The pool holds every helper not out: an empty pool means the player's helpers are all in play.
  if (bots.helperPoolSize() == 0) {
    VexmoorTextGenerator::tellPlayer(play, NO_MORE_BOTS);
    return;
  }
  SpriteManager& sprites = level.getSprites();
  const SpriteProperties& at = sprites.getPlayer().getProperties();
  HelperBot& helper =
      bots.createHelperBot(level.getPhysics(), HELPER_SPEED, at.x + SUMMON_OFFSET, at.y + SUMMON_OFFSET);
  sprites.addBot(helper);
  sprites.getFlock().addMember(helper);
}

Vector2D VexmoorKeyEventHandler::walkingVelocity(const GameInput& input) const {
  // Screen y grows downwards; left wins over right and down over up.
  Vector2D direction;
  if (keys().isDown(input, KeyBindings::MOVE_RIGHT)) direction.x = WALK_SPEED;
  if (keys().isDown(input, KeyBindings::MOVE_LEFT)) direction.x = -WALK_SPEED;
  if (keys().isDown(input, KeyBindings::MOVE_UP)) direction.y = -WALK_SPEED;
  if (keys().isDown(input, KeyBindings::MOVE_DOWN)) direction.y = WALK_SPEED;
  if (direction.x == 0.0f && direction.y == 0.0f) direction = {input.getSticks().leftX, input.getSticks().leftY};
  // Diagonal walking is no faster than straight walking.
  return direction.normalised() * WALK_SPEED;
}

void VexmoorKeyEventHandler::shoot(Level& level) {
  AnimatedSprite& player = level.getSprites().getPlayer();
  SpriteProperties& properties = player.getProperties();
  if (properties.ammoInClip == 0) {
    play.getEvents().post(PlayEvent{PlayEvent::EMPTY_CLIP, &player});
    return;
  }
  play.getEvents().post(PlayEvent{PlayEvent::SHOT_FIRED, &player});
  ++level.getRun().statistics.shots;
  // The click was in the previous frame; the aim is where the mouse is now, in world pixels.
  const MousePoint mouse = play.getInput()->getMousePoint();
  const Viewport& viewport = play.getViewport();
  const auto targetX = static_cast<float>(mouse.x + viewport.getViewportX());
  const auto targetY = static_cast<float>(mouse.y + viewport.getViewportY());
  Projectile& shot = bots.createProjectile(level.getPhysics(), properties.x, properties.y, targetX, targetY);
  level.getSprites().addBot(shot);
  --properties.ammoInClip;
}

void VexmoorKeyEventHandler::followPlayer(const Level& level) {
  const GameGraphics& graphics = *play.getGraphics();
  Viewport& viewport = play.getViewport();
  const World& world = level.getWorld();
  const AnimatedSprite& player = level.getSprites().getPlayer();
  const SpriteProperties& at = player.getProperties();
  const AnimatedSpriteType* type = player.getSpriteType();
  const int32_t worldWidth = world.getWorldWidth();
  const int32_t worldHeight = world.getWorldHeight();
  if (const auto stepX = followStep(at.x, type ? type->getTextureWidth() : 0, graphics.getScreenWidth(),
                                    viewport.getViewportX())) {
    viewport.moveViewport(*stepX, 0, worldWidth, worldHeight);
  }
  if (const auto stepY = followStep(at.y, type ? type->getTextureHeight() : 0, graphics.getScreenHeight(),
                                    viewport.getViewportY())) {
    viewport.moveViewport(0, *stepY, worldWidth, worldHeight);
  }
}

std::optional<int32_t> VexmoorKeyEventHandler::followStep(float playerPosition, int32_t textureSize,
                                                          int32_t screenSize, int32_t viewportPosition) {
  const auto half = static_cast<float>(textureSize / 2);
  const auto halfScreen = static_cast<float>(screenSize / 2);
  const auto position = static_cast<float>(viewportPosition);
  // The player's centre on the screen, and where the viewport would stand with it in the middle.
  const float onScreen = playerPosition - position + half;
  const float target = playerPosition - halfScreen + half;
  const float distance = onScreen - halfScreen;
  // The speed grows with the square of the distance. The ceiling of the signed step makes the view
  // follow right and down at once but left and up only once the step reaches a whole pixel (about
  // 38 pixels off centre).
  // Held below any world's size, so the step fits the viewport's 32-bit position however far off
  // (or not a number) the player's position is.
  constexpr float MAX_STEP = 1 << 24;  // pixels
  const float raw = FOLLOW_FACTOR * distance * distance;
  const float squared = raw < MAX_STEP ? raw : MAX_STEP;
  if (target > position) return static_cast<int32_t>(std::ceil(squared));
  if (target < position) return static_cast<int32_t>(std::ceil(-squared));
  return std::nullopt;
}

const std::wstring& VexmoorKeyEventHandler::targetRateMessage(int32_t rate) {
  // Made once: a held Home or End changes the rate every frame.
  static const std::array<std::wstring, MAX_TARGET_FPS + 1> messages = [] {
    std::array<std::wstring, MAX_TARGET_FPS + 1> made;
    for (int32_t each = 0; each <= MAX_TARGET_FPS; ++each) made[each] = L"Target " + std::to_wstring(each) + L" fps";
    return made;
  }();
  return messages.at(static_cast<size_t>(std::clamp(rate, 0, MAX_TARGET_FPS)));
}

void VexmoorKeyEventHandler::changeTargetFrameRate() {
  GameTimer& timer = *play.getTimer();
  const GameInput& input = *play.getInput();
  const int32_t rate = timer.getTargetFPS();
  int32_t changed = rate;
  if (input.isKeyDown(KeyCodes::HOME) && rate < MAX_TARGET_FPS) {
    changed = rate + 1;
  } else if (input.isKeyDown(KeyCodes::END) && rate > MIN_TARGET_FPS) {
    changed = rate - 1;
  }
  if (changed == rate) return;
  // The game's speed follows the rate: the player is told what it is now.
  timer.setTargetFPS(changed);
  VexmoorTextGenerator::tellPlayer(play, targetRateMessage(changed));
}

void VexmoorKeyEventHandler::jumpToLevels() {
  const GameInput& input = *play.getInput();
  GameStateManager& stateManager = *play.getStateManager();
  if (!input.isKeyDown(KeyCodes::LEFT_CONTROL)) return;
  for (int32_t level = 0; level < LEVEL_JUMPS; ++level) {
    if (!input.isKeyDownForFirstTime('1' + level)) continue;
    // A level the list does not have: the running one is not torn down for nothing.
    const auto index = static_cast<uint32_t>(level);
    if (index >= stateManager.getLevels().size()) continue;
    commands.queue({PlayCommands::JUMP, index});
  }
}

void VexmoorKeyEventHandler::saveReplay() {
  const std::filesystem::path saved = recorder.saveCopy();
  if (saved.empty()) return;
  VexmoorTextGenerator::tellPlayer(play, ReplayRecorder::REPLAY_SAVED);
  std::printf("%s\n", saved.c_str());
}
