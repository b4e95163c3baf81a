/*
 * Shows a replay in the window, one drawn frame at a time. The constructor builds the hint strings
 * and two amber text entries, sends platform pauses to the viewer and turns off the game's own
 * drawing. `showFrame` reads the watcher's keys, plays zero, one or FAST_FORWARD_FRAMES recorded
 * frames, draws once, and calls `pace` to wait out the recorded time. The destructor hands pauses
 * back and detaches the entries from the viewer's strings.
 */
#include "game/program/ReplayViewer.h"

#include <utility>

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/replay/ReplayPlayback.h"
#include "graphics/GameGraphics.h"
#include "platform/GameOS.h"
#include "text/GameText.h"

namespace {
// Game pixels from the screen's bottom left; amber, apart from the game's own texts.
constexpr int32_t LEFT = 20;
// The label's box spans from bottom-76 to bottom-42, and the status box from bottom-40 to
// bottom-14, so the label sits just above the status line.
constexpr int32_t LABEL_RISE = 76;
constexpr int32_t STATUS_RISE = 40;
constexpr int32_t LABEL_WIDTH = 200;
constexpr int32_t LABEL_HEIGHT = 34;
constexpr int32_t STATUS_WIDTH = 800;
constexpr int32_t STATUS_HEIGHT = 26;
constexpr Colour LABEL_COLOUR{255, 190, 60};  // the label and the status line

std::wstring nameOf(int keyCode) { return WideText::widen(KeyBindings::anyName(keyCode)); }
}  // namespace

ReplayViewer::ReplayViewer(Game& playing, ReplayPlayback& played, std::unique_ptr<InputStateSource> watcher,
                           const KeyBindings& watcherKeys, SdlTimer::Clock clockSource, SdlTimer::Sleeper sleeper)
    : game(playing),
      playback(played),
      controls(std::move(watcher)),
      keys(watcherKeys),
      clock(std::move(clockSource)),
      sleep(std::move(sleeper)) {
  // The hints name the first key bound to the pause action.
  const std::wstring pauseKey = nameOf(keys.keysOf(KeyBindings::PAUSE)[0]);
  keysHint = pauseKey + L" pauses, hold " + nameOf(FAST_FORWARD_KEY) + L" to fast-forward, " +
             nameOf(KeyCodes::ESCAPE) + L" ends";
  pausedHint = L"Paused: " + pauseKey + L" resumes";
  fastHint = L"Fast forward x" + std::to_wstring(FAST_FORWARD_FRAMES);
  GameText& text = *game.getText();
  const int32_t bottom = game.getGraphics()->getScreenHeight();
  labelEntry = text.addSteadyText(&LABEL, LEFT, bottom - LABEL_RISE, LABEL_WIDTH, LABEL_HEIGHT, LABEL_COLOUR, true);
  statusEntry =
      text.addSteadyText(statusShown, LEFT, bottom - STATUS_RISE, STATUS_WIDTH, STATUS_HEIGHT, LABEL_COLOUR, false);
  // The lambda captures this viewer, and the destructor clears it with an empty function, so no
  // platform pause reaches a destroyed viewer.
  game.divertPlatformPauses([this] { paused = true; });
  // The recorded frames run undrawn; the viewer draws once a shown frame.
  game.setDrawing(false);
  due = clock();
}

ReplayViewer::~ReplayViewer() {
  game.divertPlatformPauses({});
  GameText& text = *game.getText();
  // The status entry points at one of the viewer's own strings, so both entries drop their
  // pointers before those strings go while the game text lives on.
  text.getTextEntry(labelEntry).text = nullptr;
  text.getTextEntry(statusEntry).text = nullptr;
}

bool ReplayViewer::showFrame() {
  controls.updateKeyStates();
  // Once set, stopped stays true for the rest of the playback.
  stopped = stopped || controls.isKeyDownForFirstTime(KeyCodes::ESCAPE);
  if (pauseKeyPressed()) paused = !paused;
  const GameStateManager& states = *game.getStateManager();
  const bool fast = !paused && controls.isKeyDown(FAST_FORWARD_KEY);
  // Paused gives 0 frames; holding the fast-forward key gives 4; otherwise 1. The pause key
  // toggles before this, so the frame it is pressed in already counts as paused.
  const uint32_t frames = paused ? 0 : fast ? FAST_FORWARD_FRAMES : 1;
  const uint32_t recordedBefore = playback.now();
  // Held, the replayed game runs no frame; the window's events still come (a close ends it).
  if (frames == 0 && !stopped) game.getOS()->processOSMessages();
  // The batch ends early when the app stops or the playback finishes. Both cases return below
  // before `pace`, so `pace` always sees the full count.
  for (uint32_t i = 0; i < frames && !stopped && states.isAppActive() && !playback.finished(); ++i) playback.playFrame();
  stopped = stopped || !states.isAppActive();
  if (stopped || playback.finished()) return false;
  statusShown = paused ? &pausedHint : fast ? &fastHint : &keysHint;
  game.getText()->getTextEntry(statusEntry).text = statusShown;
  game.getGraphics()->fillRenderLists();
  game.renderFrame();
  pace(playback.now() - recordedBefore, frames);
  return true;
}

void ReplayViewer::play() {
  while (showFrame()) {
  }
}

bool ReplayViewer::pauseKeyPressed() const {
  return keys.isDownForFirstTime(controls, KeyBindings::PAUSE) ||
         keys.isDownForFirstTime(controls, KeyBindings::PAD_PAUSE);
}

void ReplayViewer::pace(uint32_t recordedMs, uint32_t frames) {
  // Four fast-forwarded frames that covered 64 recorded ms push `due` on by 16 ms, which is a
  // quarter of their recorded time. A paused frame adds PAUSED_FRAME_MS.
  due += frames == 0 ? PAUSED_FRAME_MS : recordedMs / frames;
  // The unsigned difference is read as signed, which gives how far ahead or behind the clock is.
  // If due is 1000 and the clock reads 1010, ahead is -10: `due` is kept, so the next frames wait
  // less and make up the lag. Beyond CATCH_UP_MS behind, `due` restarts from now and the lag is
  // dropped.
  const auto ahead = static_cast<int32_t>(due - clock());
  if (ahead > 0) sleep(static_cast<uint32_t>(ahead));
  else if (static_cast<uint32_t>(-ahead) > CATCH_UP_MS) due = clock();
}
