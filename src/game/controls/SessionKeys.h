#pragma once

#include <string>

class Game;
class GameAudio;

// The keys of the window, the screenshot and the sound, in every state: Alt+Enter and F11 switch
// between a window and full screen, F12 writes the frame to a PNG file in the player's own folder,
// M mutes and unmutes, minus and equals step the master volume. Nothing is kept between runs.
class SessionKeys {
 public:
  static void handle(Game& game);
  // "vexmoor-2026-12-12_16-49-14-123.png": the local date and time, to the millisecond.
  static std::string screenshotName();
  static inline const std::wstring SCREENSHOT_SAVED = L"Screenshot saved";
  // "Muted", or the master volume as "Volume 5/8".
  static std::wstring volumeMessage(const GameAudio& audio);

 private:
  static void takeScreenshot(Game& game);
  static void adjustSound(Game& game, GameAudio& audio);
};
