/*
 * Reads the window, screenshot and sound keys on each poll and acts through the game's OS,
 * graphics and audio. Each change of full screen, volume or mute is written to the settings file
 * at once. A screenshot is only requested here; a later poll that finds it saved tells the player.
 */
#include "game/controls/SessionKeys.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/Game.h"
#include "audio/GameAudio.h"
#include "data/Log.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/SdlOS.h"

void SessionKeys::handle(Game& game, SettingsFile& settings, bool boundKeysAct) {
  const GameInput& input = *game.getInput();
  // Alt must already be held, and only Enter's first frame counts, so holding both switches once.
  const bool altEnter = input.isKeyDown(KeyCodes::ALT) && input.isKeyDownForFirstTime(KeyCodes::ENTER);
  const bool boundKey = boundKeysAct && settings.values().keys.isDownForFirstTime(input, KeyBindings::FULL_SCREEN);
  if (altEnter || boundKey || input.isKeyDownForFirstTime(KeyCodes::F11)) switchFullScreen(game, settings);
  if (input.isKeyDownForFirstTime(KeyCodes::F12)) takeScreenshot(game);
  // Written after the frame it shows was drawn, so the message is not in the picture.
  if (game.getGraphics() && game.getGraphics()->takeScreenshotSaved()) {
    VexmoorTextGenerator::tellPlayer(game, SCREENSHOT_SAVED);
  }
  GameAudio* audio = game.getAudio();
  // The sound keys are bound keys, so on the key bindings screen (boundKeysAct false) they do
  // nothing.
  if (audio && boundKeysAct) adjustSound(game, *audio, settings);
}

void SessionKeys::switchFullScreen(Game& game, SettingsFile& settings) {
  if (!game.getOS()) return;
  game.getOS()->toggleFullscreen();
  // The setting is flipped to follow the toggle and saved at once.
  settings.values().fullScreen = !settings.values().fullScreen;
  settings.save();
}

void SessionKeys::applySound(Game& game, const SettingsFile& settings) {
  const Settings& chosen = settings.values();
  if (GameAudio* audio = game.getAudio()) {
    audio->setVolumes(chosen.masterVolume, chosen.musicVolume, chosen.effectsVolume, chosen.muted);
  }
}

std::string SessionKeys::screenshotName() { return datedName("vexmoor-", ".png"); }

std::string SessionKeys::datedName(const std::string& prefix, const std::string& extension) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Milliseconds within the current second, 0 to 999, printed as three digits: 7 becomes 007.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  char time[48] = {};
  // For example, a stamp of 2026-12-12_16-49-14 and 123 ms give 2026-12-12_16-49-14-123.
  std::snprintf(time, sizeof time, "%s-%03d", stamp, static_cast<int>(millis));
  return prefix + time + extension;
}

void SessionKeys::takeScreenshot(Game& game) {
  const std::string folder = SdlOS::userDataFolder("vexmoor");
  if (folder.empty()) {
    Log::problem("screenshot", "the player's data folder cannot be made; no screenshot written");
    return;
  }
  // The graphics write the file later and report it through takeScreenshotSaved.
  if (GameGraphics* graphics = game.getGraphics()) graphics->requestScreenshot(folder + screenshotName());
}

std::wstring SessionKeys::volumeMessage(const GameAudio& audio) {
  if (audio.isMuted()) return L"Muted";
  return L"Volume " + std::to_wstring(audio.getVolume()) + L"/" + std::to_wstring(GameAudio::VOLUME_STEPS);
}

void SessionKeys::adjustSound(Game& game, GameAudio& audio, SettingsFile& settings) {
  const GameInput& input = *game.getInput();
  const KeyBindings& keys = settings.values().keys;
  const bool mute = keys.isDownForFirstTime(input, KeyBindings::MUTE);
  const bool down = keys.isDownForFirstTime(input, KeyBindings::VOLUME_DOWN);
  const bool up = keys.isDownForFirstTime(input, KeyBindings::VOLUME_UP);
  // With no sound key this poll, nothing is told and nothing is saved.
  if (!mute && !down && !up) return;
  if (mute) audio.toggleMute();
  // A mute and a step pressed in the same poll both apply, in this order.
  if (down) audio.stepVolume(-1);
  if (up) audio.stepVolume(1);
  VexmoorTextGenerator::tellPlayer(game, volumeMessage(audio));
  // The saved values are read back from the audio, so the file holds what the audio ended at.
  settings.values().masterVolume = audio.getVolume();
  settings.values().muted = audio.isMuted();
  settings.save();
}
