#pragma once

#include <string>

class PlayContext;
class GameAudio;
class SettingsFile;

// The keys of the window, the screenshot and the sound, in every state: Alt+Enter, F11 and the
// full-screen keys switch between a window and full screen, F12 writes the frame to a PNG file in
// the player's own folder, the mute key mutes and unmutes, the volume keys (minus and equals at
// first) step the master volume. What they change is saved in the settings at once.
class SessionKeys {
 public:
  // Without the bound keys, only the keys that are always the same act.
  static void handle(PlayContext& play, SettingsFile& settings, bool boundKeysAct);
  // Full screen on or off, as the settings say from now on (saved).
  static void switchFullScreen(PlayContext& play, SettingsFile& settings);
  // The audio's volumes and mute, as the settings say.
  static void applySound(PlayContext& play, const SettingsFile& settings);
  // "vexmoor-2026-12-12_16-49-14-123.png": the local date and time, to the millisecond.
  static std::string screenshotName();
  static inline const std::wstring SCREENSHOT_SAVED = L"Screenshot saved";
  // "Muted", or the master volume as "Volume 5/8".
  static std::wstring volumeMessage(const GameAudio& audio);

 private:
  static void takeScreenshot(PlayContext& play);
  static void adjustSound(PlayContext& play, GameAudio& audio, SettingsFile& settings);
};
