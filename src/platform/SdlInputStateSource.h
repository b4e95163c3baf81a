#pragma once

#include <array>
#include <cstdint>

#include "platform/InputStateSource.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

// Reads SDL's keyboard, mouse and first gamepad and maps them onto the virtual-key numbering.
// Input is polled, but SDL's state alone misses a press released before the next poll: an event
// filter notes every key, mouse-button and gamepad-button press as it arrives and keeps it, like
// every other input event, out of the event queue. One source exists at a time: the filter is
// process-wide.
class SdlInputStateSource : public InputStateSource {
 public:
  // A stick deflection (of 32767) below which the stick reads 0.
  static constexpr int STICK_DEAD_ZONE = 8000;
  // A trigger pull (of 32767) from which the trigger counts as pressed.
  static constexpr int TRIGGER_PRESSED = 16384;

  SdlInputStateSource();
  ~SdlInputStateSource() override;
  SdlInputStateSource(const SdlInputStateSource&) = delete;
  SdlInputStateSource& operator=(const SdlInputStateSource&) = delete;

  void readKeys(std::array<bool, KeyCodes::COUNT>& down) override;
  MousePoint readMouse() override;
  GamepadSticks readSticks() override;

  // The pointer at a position in the window's pixels, with the window SDL says it is over (none
  // once it has left), in game pixels: mapped through the scaling of the window it was last over.
  MousePoint pointerInGame(SDL_Window* focus, int windowX, int windowY);
  // A position in the window's pixels mapped into the game pixels its renderer draws (unclamped).
  static MousePoint windowToGame(SDL_Window* window, int windowX, int windowY);
  // A raw axis reading as -1..1, 0 inside the dead zone.
  static float stickValue(int raw);
  // The virtual-key code of an SDL scancode or gamepad button; -1 for one the game does not read.
  static int keyCodeOfScancode(int scancode);
  static int keyCodeOfGamepadButton(int button);

 private:
  static int filterEvent(void* source, SDL_Event* event);
  // Opens the first gamepad when none is open; drops one that was unplugged.
  void connectGamepad();
  void readGamepadButtons(std::array<bool, KeyCodes::COUNT>& down) const;

  std::array<bool, KeyCodes::COUNT> pressedSinceRead{};
  _SDL_GameController* gamepad = nullptr;  // owned; closed with the source
  uint32_t mouseWindow = 0;  // SDL's id of the window the pointer was last over; 0: none yet
};
