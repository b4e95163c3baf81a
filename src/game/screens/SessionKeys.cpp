/*
 * Reads each frame's input for the keys that work in any game state: switching full screen,
 * requesting a screenshot, and muting or stepping the volume. Each change is written to the
 * settings file at once. handle() is the single entry per frame. The screenshot is written by the
 * graphics when a later frame is drawn, so the "saved" message appears only once
 * takeScreenshotSaved() reports it.
 */
#include "game/screens/SessionKeys.h"


#include "app/PlayContext.h"
#include "audio/GameAudio.h"
#include "data/Log.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "game/save/DatedName.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "platform/GameInput.h"
#include "platform/GameOS.h"
#include "platform/SdlOS.h"

void SessionKeys::handle(PlayContext& play, SettingsFile& settings, bool boundKeysAct) {
  const GameInput& input = *play.getInput();
  // Alt only has to be held; Enter must be newly pressed, so tapping Enter twice while holding Alt
  // switches twice.
  const bool altEnter = input.isKeyDown(KeyCodes::ALT) && input.isKeyDownForFirstTime(KeyCodes::ENTER);
  // With boundKeysAct false the settings' bindings are not read, but Alt+Enter, F11 and F12 still
  // act.
  const bool boundKey = boundKeysAct && settings.values().keys.isDownForFirstTime(input, KeyBindings::FULL_SCREEN);
  // The three ways are combined, so pressing more than one in the same frame switches only once.
  if (altEnter || boundKey || input.isKeyDownForFirstTime(KeyCodes::F11)) switchFullScreen(play, settings);
  if (input.isKeyDownForFirstTime(KeyCodes::F12)) takeScreenshot(play);
  // Written after the frame it shows was drawn, so the message is not in the picture.
  if (play.getGraphics() && play.getGraphics()->takeScreenshotSaved()) {
    VexmoorTextGenerator::tellPlayer(play, SCREENSHOT_SAVED);
  }
  GameAudio* audio = play.getAudio();
  if (audio && boundKeysAct) adjustSound(play, *audio, settings);
}

void SessionKeys::switchFullScreen(PlayContext& play, SettingsFile& settings) {
  // Without an OS object nothing is toggled and the setting is left unchanged.
  if (!play.getOS()) return;
  play.getOS()->toggleFullscreen();
  // The setting is flipped in step with the toggle above rather than read back from the window.
  settings.values().fullScreen = !settings.values().fullScreen;
  settings.save();
}

void SessionKeys::applySound(PlayContext& play, const SettingsFile& settings) {
  const Settings& chosen = settings.values();
  if (GameAudio* audio = play.getAudio()) {
    audio->setVolumes(chosen.masterVolume, chosen.musicVolume, chosen.effectsVolume, chosen.muted);
  }
}

std::string SessionKeys::screenshotName() { return datedName("vexmoor-", ".png"); }


void SessionKeys::takeScreenshot(PlayContext& play) {
  const std::string folder = SdlOS::userDataFolder("vexmoor");
  // An empty path means the folder could not be made: the problem is logged and no request reaches
  // the graphics.
  if (folder.empty()) {
    Log::problem("screenshot", "the player's data folder cannot be made; no screenshot written");
    return;
  }
  // Only a request; the file is written after the next frame is drawn.
  if (GameGraphics* graphics = play.getGraphics()) graphics->requestScreenshot(folder + screenshotName());
}

std::wstring SessionKeys::volumeMessage(const GameAudio& audio) {
  if (audio.isMuted()) return L"Muted";
  // With volume 5 and 8 steps this gives "Volume 5/8".
  return L"Volume " + std::to_wstring(audio.getVolume()) + L"/" + std::to_wstring(GameAudio::VOLUME_STEPS);
}

void SessionKeys::adjustSound(PlayContext& play, GameAudio& audio, SettingsFile& settings) {
  const GameInput& input = *play.getInput();
  const KeyBindings& keys = settings.values().keys;
  const bool mute = keys.isDownForFirstTime(input, KeyBindings::MUTE);
  const bool down = keys.isDownForFirstTime(input, KeyBindings::VOLUME_DOWN);
  const bool up = keys.isDownForFirstTime(input, KeyBindings::VOLUME_UP);
  // With none of the keys pressed there is no message and no save, so the settings file is not
  // written every frame.
  if (!mute && !down && !up) return;
  // Mute and both steps can all happen in one frame; the message shows the state after all of
  // them.
  if (mute) audio.toggleMute();
  if (down) audio.stepVolume(-1);
  if (up) audio.stepVolume(1);
  VexmoorTextGenerator::tellPlayer(play, volumeMessage(audio));
  // Read back from the audio, so whatever bounds stepVolume applies are what gets saved.
  settings.values().masterVolume = audio.getVolume();
  settings.values().muted = audio.isMuted();
  settings.save();
}
