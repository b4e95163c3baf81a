#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/save/KeyBindings.h"
#include "platform/KeyCodes.h"
#include "platform/SdlInput.h"
#include "platform/SdlTimer.h"

class Game;
class InputStateSource;
class ReplayPlayback;

// Shows a replay in the window at the pace it was recorded, "Replay" on the screen. The replayed
// game reads only its recorded input; the one watching has three keys of their own, read from
// their own source: the pause key (as their settings bind it, the gamepad's too) holds the
// playback on its frame and again resumes, Escape ends it, and holding FAST_FORWARD_KEY plays
// FAST_FORWARD_FRAMES recorded frames a drawn frame. A drawn frame lasts as long as the recorded
// loop times of the frames it shows (a quarter of that, fast-forwarding), on the clock and sleep
// given. While it lives, the platform's pauses (focus lost, a gamepad gone) pause the playback
// instead of the replayed game, which repeats the recorded ones. The game and the playback
// outlive it.
class ReplayViewer {
 public:
  static constexpr int FAST_FORWARD_KEY = KeyCodes::RIGHT;
  static constexpr uint32_t FAST_FORWARD_FRAMES = 4;
  static constexpr uint32_t PAUSED_FRAME_MS = 16;  // a drawn frame while paused
  static constexpr uint32_t CATCH_UP_MS = 100;     // how far behind the recorded pace it may make up
  static inline const std::wstring LABEL = L"Replay";

  ReplayViewer(Game& game, ReplayPlayback& playback, std::unique_ptr<InputStateSource> controls,
               const KeyBindings& keys, SdlTimer::Clock clock, SdlTimer::Sleeper sleep);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // One drawn frame: the watcher's keys, none, one or several recorded frames, the drawing, then
  // the wait its pace asks for. False once the playback is over: every frame played, Escape, or
  // the window closed (which end nothing drawn).
  bool showFrame();
  // Drawn frames until the playback is over.
  void play();
  bool isPaused() const { return paused; }
  // Ended by the watcher (Escape, the window closed) before the last frame.
  bool wasStopped() const { return stopped; }
  // The line under the label: the keys, "Paused" and the key that resumes, or the fast-forward.
  const std::wstring& status() const { return *statusShown; }

 private:
  bool pauseKeyPressed() const;
  // Waits until the drawn frame's time is up: the recorded milliseconds it showed, over the
  // frames it showed when it showed several.
  void pace(uint32_t recordedMs, uint32_t frames);

  Game& game;
  ReplayPlayback& playback;
  SdlInput controls;  // the watcher's keys, apart from the replayed game's input
  KeyBindings keys;
  SdlTimer::Clock clock;
  SdlTimer::Sleeper sleep;
  uint32_t due = 0;  // the clock's time the current drawn frame ends at, ms
  bool paused = false;
  bool stopped = false;
  // Made once: the status line points at one of them, so a frame allocates nothing, and its
  // texture is made again only when it changes.
  std::wstring keysHint;
  std::wstring pausedHint;
  std::wstring fastHint;
  const std::wstring* statusShown = &keysHint;
  size_t labelEntry = 0;
  size_t statusEntry = 0;
};
