/*
 * Translates key codes to and from SDL's scancode and game-controller names by searching every
 * scancode or button through SdlInputStateSource's lookups, so names exist for exactly the keys
 * and buttons the game reads. Triggers are axes and are matched by their axis names.
 */
#include "platform/SdlKeyNames.h"

#include <SDL.h>

#include "platform/KeyCodes.h"
#include "platform/SdlInputStateSource.h"

std::string SdlKeyNames::keyName(int keyCode) {
  // The first scancode that maps to the code wins, so a code several scancodes give takes the name
  // of the lowest-numbered one.
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (SdlInputStateSource::keyCodeOfScancode(scancode) == keyCode) {
      return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
  }
  return {};
}

std::string SdlKeyNames::buttonName(int keyCode) {
  if (keyCode == KeyCodes::GAMEPAD_LEFT_TRIGGER) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  if (keyCode == KeyCodes::GAMEPAD_RIGHT_TRIGGER) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (SdlInputStateSource::keyCodeOfGamepadButton(button) == keyCode) {
      return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    }
  }
  return {};
}

int SdlKeyNames::keyNamed(const std::string& name) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
  // An unknown name and a known key the game does not read both give -1.
  return scancode == SDL_SCANCODE_UNKNOWN ? -1 : SdlInputStateSource::keyCodeOfScancode(scancode);
}

int SdlKeyNames::buttonNamed(const std::string& name) {
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return KeyCodes::GAMEPAD_LEFT_TRIGGER;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return KeyCodes::GAMEPAD_RIGHT_TRIGGER;
  // A name that is no trigger is tried as a button; an invalid or unread button gives -1.
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  return button == SDL_CONTROLLER_BUTTON_INVALID ? -1 : SdlInputStateSource::keyCodeOfGamepadButton(button);
}
