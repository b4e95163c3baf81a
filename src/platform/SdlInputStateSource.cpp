/*
 * Turns SDL's keyboard, mouse-button and first-gamepad state into one flag per virtual-key code,
 * adding the presses a process-wide event filter caught since the previous readKeys. The
 * constructor starts the controller subsystem, enables the press event types and installs the
 * filter; the destructor undoes these steps. readKeys pumps SDL's events, which runs the filter,
 * and it also (re)connects the gamepad that readSticks and readGamepadButtons then use. Mouse
 * positions go from window pixels to game pixels through the renderer's scaling of the window the
 * pointer was last over.
 */
#include "platform/SdlInputStateSource.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

namespace {
struct ScancodeKey {
  SDL_Scancode scancode;
  int keyCode;
};

// The keys outside the letter, digit and F-key ranges; a scancode missing here and from those
// ranges maps to -1.
constexpr ScancodeKey namedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCodes::BACKSPACE}, {SDL_SCANCODE_TAB, KeyCodes::TAB},
    {SDL_SCANCODE_RETURN, KeyCodes::ENTER},         {SDL_SCANCODE_PAUSE, KeyCodes::PAUSE},
    {SDL_SCANCODE_CAPSLOCK, KeyCodes::CAPS_LOCK},   {SDL_SCANCODE_ESCAPE, KeyCodes::ESCAPE},
    {SDL_SCANCODE_SPACE, KeyCodes::SPACE},          {SDL_SCANCODE_PAGEUP, KeyCodes::PAGE_UP},
    {SDL_SCANCODE_PAGEDOWN, KeyCodes::PAGE_DOWN},   {SDL_SCANCODE_END, KeyCodes::END},
    {SDL_SCANCODE_HOME, KeyCodes::HOME},            {SDL_SCANCODE_LEFT, KeyCodes::LEFT},
    {SDL_SCANCODE_UP, KeyCodes::UP},                {SDL_SCANCODE_RIGHT, KeyCodes::RIGHT},
    {SDL_SCANCODE_DOWN, KeyCodes::DOWN},            {SDL_SCANCODE_INSERT, KeyCodes::INSERT},
    {SDL_SCANCODE_DELETE, KeyCodes::DELETE_KEY},    {SDL_SCANCODE_LSHIFT, KeyCodes::LEFT_SHIFT},
    {SDL_SCANCODE_RSHIFT, KeyCodes::RIGHT_SHIFT},   {SDL_SCANCODE_LCTRL, KeyCodes::LEFT_CONTROL},
    {SDL_SCANCODE_RCTRL, KeyCodes::RIGHT_CONTROL},  {SDL_SCANCODE_LALT, KeyCodes::LEFT_ALT},
    {SDL_SCANCODE_RALT, KeyCodes::RIGHT_ALT},       {SDL_SCANCODE_MINUS, KeyCodes::MINUS},
    {SDL_SCANCODE_EQUALS, KeyCodes::EQUALS},
};

struct PadButtonKey {
  SDL_GameControllerButton button;
  int keyCode;
};

// The gamepad buttons the game reads; any other button maps to -1, and the triggers are axes,
// handled apart.
constexpr PadButtonKey padButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCodes::GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, KeyCodes::GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, KeyCodes::GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, KeyCodes::GAMEPAD_Y},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCodes::GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCodes::GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCodes::GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCodes::GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCodes::GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCodes::GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, KeyCodes::GAMEPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCodes::GAMEPAD_BACK},
};

// The virtual-key code of a scancode; -1 for a key the game does not know.
int keyCodeOf(SDL_Scancode scancode) {
  // The ranges rely on SDL numbering these scancodes consecutively: SDL_SCANCODE_C gives 'A' + 2 =
  // 'C', and F5 gives 0x70 + 4 = 0x74, which is KeyCodes::F5.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, so it cannot join the range above.
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return KeyCodes::F1 + (scancode - SDL_SCANCODE_F1);
  for (const ScancodeKey& key : namedKeys) {
    if (key.scancode == scancode) return key.keyCode;
  }
  return -1;
}

int keyCodeOfPadButton(int button) {
  for (const PadButtonKey& key : padButtons) {
    if (key.button == button) return key.keyCode;
  }
  return -1;
}

int keyCodeOfMouseButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCodes::LEFT_BUTTON;
    case SDL_BUTTON_RIGHT: return KeyCodes::RIGHT_BUTTON;
    case SDL_BUTTON_MIDDLE: return KeyCodes::MIDDLE_BUTTON;
    default: return -1;
  }
}

// The press an event makes, as a virtual-key code; -1 when it is none (a key repeat is none).
int pressOf(const SDL_Event& event) {
  switch (event.type) {
    // A held key's auto-repeat is no new press.
    case SDL_KEYDOWN: return event.key.repeat ? -1 : keyCodeOf(event.key.keysym.scancode);
    case SDL_MOUSEBUTTONDOWN: return keyCodeOfMouseButton(event.button.button);
    case SDL_CONTROLLERBUTTONDOWN: return keyCodeOfPadButton(event.cbutton.button);
    // A trigger's axis at or past TRIGGER_PRESSED is a press; stick axes and lighter pulls are
    // none.
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.value < SdlInputStateSource::TRIGGER_PRESSED) return -1;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return KeyCodes::GAMEPAD_LEFT_TRIGGER;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return KeyCodes::GAMEPAD_RIGHT_TRIGGER;
      return -1;
    default: return -1;
  }
}

// Input events that never enter the queue: the state is polled, and a burst of them must never
// delay a close request.
bool isPolledInput(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTEDITING: case SDL_TEXTINPUT: case SDL_KEYMAPCHANGED:
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
    case SDL_JOYAXISMOTION: case SDL_JOYBALLMOTION: case SDL_JOYHATMOTION: case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: case SDL_CONTROLLERAXISMOTION: case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return true;
    default:
      return false;
  }
}

// Maps SDL's modifier bits onto the sided modifier codes the filter marks along with a key press.
struct ModifierKey {
  Uint16 mask;
  int keyCode;
};
constexpr ModifierKey modifierKeys[] = {
    {KMOD_LSHIFT, KeyCodes::LEFT_SHIFT}, {KMOD_RSHIFT, KeyCodes::RIGHT_SHIFT}, {KMOD_LCTRL, KeyCodes::LEFT_CONTROL},
    {KMOD_RCTRL, KeyCodes::RIGHT_CONTROL}, {KMOD_LALT, KeyCodes::LEFT_ALT},   {KMOD_RALT, KeyCodes::RIGHT_ALT},
};

// The event types the filter must see; the window service ignores the others among the input events.
constexpr Uint32 pressEventTypes[] = {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_CONTROLLERBUTTONDOWN,
                                      SDL_CONTROLLERAXISMOTION};
}  // namespace

// SDL drops an ignored event type before any filter sees it, so the press types are enabled here
// for the filter.
SdlInputStateSource::SdlInputStateSource() {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  for (Uint32 type : pressEventTypes) SDL_EventState(type, SDL_ENABLE);
  // This object reaches the filter as userData; the filter sees each event as SDL generates it,
  // before the queue.
  SDL_SetEventFilter(&SdlInputStateSource::filterEvent, this);
}

SdlInputStateSource::~SdlInputStateSource() {
  // The filter goes first so it never runs on a destroyed object; the press types go back to
  // ignored, so that without the filter they do not pile up in the queue.
  SDL_SetEventFilter(nullptr, nullptr);
  for (Uint32 type : pressEventTypes) SDL_EventState(type, SDL_IGNORE);
  if (gamepad) SDL_GameControllerClose(gamepad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returning 0 drops the event and 1 queues it: presses are recorded and dropped, other polled
// input is dropped unrecorded, and every other event (quit, window, device) goes to the queue.
int SdlInputStateSource::filterEvent(void* userData, SDL_Event* event) {
  const int press = pressOf(*event);
  if (press < 0) return isPolledInput(event->type) ? 0 : 1;
  auto& pressed = static_cast<SdlInputStateSource*>(userData)->pressedSinceRead;
  pressed[press] = true;
  // The modifiers held at the press count as down with it, so that a combination typed and
  // released between two polls (a quick Ctrl+I) is still one combination.
  if (event->type == SDL_KEYDOWN) {
    for (const ModifierKey& modifier : modifierKeys) {
      if (event->key.keysym.mod & modifier.mask) pressed[modifier.keyCode] = true;
    }
  }
  return 0;
}

void SdlInputStateSource::readKeys(std::array<bool, KeyCodes::COUNT>& down) {
  // All codes start up; pumping runs the filter on pending events, so presses that arrive now land
  // in pressedSinceRead before it is merged below.
  down.fill(false);
  SDL_PumpEvents();
  // After the pump, so a gamepad attached or removed in it is seen in this read.
  connectGamepad();
  int count = 0;
  // SDL's array is indexed by scancode, and count is its length.
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    if (!state[scancode]) continue;
    const int code = keyCodeOf(static_cast<SDL_Scancode>(scancode));
    if (code >= 0) down[code] = true;
  }
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  // Assigning loses nothing, since keyCodeOf yields no mouse codes.
  down[KeyCodes::LEFT_BUTTON] = (buttons & SDL_BUTTON_LMASK) != 0;
  down[KeyCodes::RIGHT_BUTTON] = (buttons & SDL_BUTTON_RMASK) != 0;
  down[KeyCodes::MIDDLE_BUTTON] = (buttons & SDL_BUTTON_MMASK) != 0;
  readGamepadButtons(down);
  // A press the filter caught counts as down for this one read even if released already: Space
  // pressed and released between two polls reads down once, then up.
  for (int code = 0; code < KeyCodes::COUNT; ++code) down[code] = down[code] || pressedSinceRead[code];
  // Cleared so each caught press counts in one read only.
  pressedSinceRead.fill(false);
  // The generic modifier codes are down when either side is.
  down[KeyCodes::SHIFT] = down[KeyCodes::LEFT_SHIFT] || down[KeyCodes::RIGHT_SHIFT];
  down[KeyCodes::CONTROL] = down[KeyCodes::LEFT_CONTROL] || down[KeyCodes::RIGHT_CONTROL];
  down[KeyCodes::ALT] = down[KeyCodes::LEFT_ALT] || down[KeyCodes::RIGHT_ALT];
}

void SdlInputStateSource::connectGamepad() {
  // An open gamepad stays while attached; an unplugged one is closed and replaced by the first
  // game controller found, or by none.
  if (gamepad && SDL_GameControllerGetAttached(gamepad)) return;
  if (gamepad) SDL_GameControllerClose(gamepad);
  gamepad = nullptr;
  // SDL's own mapping database names the buttons of every gamepad it knows.
  for (int index = 0; index < SDL_NumJoysticks() && !gamepad; ++index) {
    // The loop stops at the first that opens; a failed open leaves gamepad null and the next index
    // is tried.
    if (SDL_IsGameController(index)) gamepad = SDL_GameControllerOpen(index);
  }
}

void SdlInputStateSource::readGamepadButtons(std::array<bool, KeyCodes::COUNT>& down) const {
  // Without a gamepad its codes stay false here; only presses the filter caught can set them.
  if (!gamepad) return;
  for (const PadButtonKey& key : padButtons) down[key.keyCode] = SDL_GameControllerGetButton(gamepad, key.button) != 0;
  // At or past TRIGGER_PRESSED, as in pressOf, so the polled and the caught pull agree.
  down[KeyCodes::GAMEPAD_LEFT_TRIGGER] =
      SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= TRIGGER_PRESSED;
  down[KeyCodes::GAMEPAD_RIGHT_TRIGGER] =
      SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= TRIGGER_PRESSED;
}

// Public forms of the lookups used by readKeys and the filter, so other code gets the very same
// codes.
int SdlInputStateSource::keyCodeOfScancode(int scancode) { return keyCodeOf(static_cast<SDL_Scancode>(scancode)); }

int SdlInputStateSource::keyCodeOfGamepadButton(int button) { return keyCodeOfPadButton(button); }

float SdlInputStateSource::stickValue(int raw) {
  // Readings with magnitude below 8000 give 0; just outside, the value jumps to about 0.24, since
  // it is not rescaled from the dead zone's edge.
  if (std::abs(raw) < STICK_DEAD_ZONE) return 0.0f;
  // SDL's axes run -32768..32767, so dividing each side by its own limit makes both ends exactly
  // -1 and 1; a raw 16384 gives about 0.5.
  return static_cast<float>(raw) / (raw < 0 ? 32768.0f : 32767.0f);
}

GamepadSticks SdlInputStateSource::readSticks() {
  // All axes read 0 without a gamepad.
  if (!gamepad) return {};
  const auto axis = [this](SDL_GameControllerAxis which) { return stickValue(SDL_GameControllerGetAxis(gamepad, which)); };
  return {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), axis(SDL_CONTROLLER_AXIS_RIGHTX),
          axis(SDL_CONTROLLER_AXIS_RIGHTY)};
}

MousePoint SdlInputStateSource::readMouse() {
  int windowX = 0;
  int windowY = 0;
  SDL_GetMouseState(&windowX, &windowY);
  return pointerInGame(SDL_GetMouseFocus(), windowX, windowY);
}

MousePoint SdlInputStateSource::pointerInGame(SDL_Window* focus, int windowX, int windowY) {
  // Once the pointer has left the window SDL names no focus, but its last place is still in the
  // window's pixels: mapped through the same scaling, the crosshair stays where it was.
  if (focus) mouseWindow = SDL_GetWindowID(focus);
  // A window id no longer in use, or 0 before any focus, yields no window, and windowToGame then
  // returns the position unchanged.
  return windowToGame(SDL_GetWindowFromID(mouseWindow), windowX, windowY);
}

MousePoint SdlInputStateSource::windowToGame(SDL_Window* window, int windowX, int windowY) {
  // The renderer scales the game's pixels to the window, letterboxed: map back through it.
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  // Without a renderer the window pixels are taken as game pixels.
  if (!renderer) return {windowX, windowY};
  float logicalX = 0.0f;
  float logicalY = 0.0f;
  // Undoes the logical scale and the letterbox offset: a 640 x 480 game in a 1280 x 960 window
  // maps window (100, 50) to (50, 25), and a point in a black bar lands outside the game's range.
  SDL_RenderWindowToLogical(renderer, windowX, windowY, &logicalX, &logicalY);
  // Floor rather than truncation, so a point half a pixel left of the picture, at -0.5, gives -1
  // rather than 0.
  return {static_cast<int32_t>(std::floor(logicalX)), static_cast<int32_t>(std::floor(logicalY))};
}
