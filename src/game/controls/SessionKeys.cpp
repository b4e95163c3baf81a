#include "game/controls/SessionKeys.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/Game.h"
#include "audio/GameAudio.h"
#include "data/Log.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/SdlOS.h"

void SessionKeys::handle(Game& game) {
  const GameInput& input = *game.getInput();
  const bool altEnter = input.isKeyDown(KeyCodes::ALT) && input.isKeyDownForFirstTime(KeyCodes::ENTER);
  if ((altEnter || input.isKeyDownForFirstTime(KeyCodes::F11)) && game.getOS()) game.getOS()->toggleFullscreen();
  if (input.isKeyDownForFirstTime(KeyCodes::F12)) takeScreenshot(game);
  // Written after the frame it shows was drawn, so the message is not in the picture.
  if (game.getGraphics() && game.getGraphics()->takeScreenshotSaved()) {
    VexmoorTextGenerator::tellPlayer(game, SCREENSHOT_SAVED);
  }
  if (GameAudio* audio = game.getAudio()) adjustSound(game, *audio);
}

std::string SessionKeys::screenshotName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  char name[64] = {};
  std::snprintf(name, sizeof name, "vexmoor-%s-%03d.png", stamp, static_cast<int>(millis));
  return name;
}

void SessionKeys::takeScreenshot(Game& game) {
  const std::string folder = SdlOS::userDataFolder("vexmoor");
  if (folder.empty()) {
    Log::problem("screenshot", "the player's data folder cannot be made; no screenshot written");
    return;
  }
  if (GameGraphics* graphics = game.getGraphics()) graphics->requestScreenshot(folder + screenshotName());
}

std::wstring SessionKeys::volumeMessage(const GameAudio& audio) {
  if (audio.isMuted()) return L"Muted";
  return L"Volume " + std::to_wstring(audio.getVolume()) + L"/" + std::to_wstring(GameAudio::VOLUME_STEPS);
}

void SessionKeys::adjustSound(Game& game, GameAudio& audio) {
  const GameInput& input = *game.getInput();
  const bool mute = input.isKeyDownForFirstTime('M');
  const bool down = input.isKeyDownForFirstTime(KeyCodes::MINUS);
  const bool up = input.isKeyDownForFirstTime(KeyCodes::EQUALS);
  if (mute) audio.toggleMute();
  if (down) audio.stepVolume(-1);
  if (up) audio.stepVolume(1);
  if (mute || down || up) VexmoorTextGenerator::tellPlayer(game, volumeMessage(audio));
}
