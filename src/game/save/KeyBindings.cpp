/*
 * Holds the player's bindings as two places per action, checked against a fixed table of labels,
 * settings-file keys, devices and defaults. bind and clear work on copies and write only once
 * every check passes, so a refused change leaves the table as it was. After a change, compacted
 * moves a lone second key to the first place. Names come from the platform's key or button names,
 * chosen by the action's device.
 */
#include "game/save/KeyBindings.h"

#include <algorithm>

#include "data/WideText.h"
#include "platform/GameInput.h"
#include "platform/SdlKeyNames.h"

namespace {
using Action = KeyBindings::Action;
constexpr int NONE = KeyBindings::NONE;

// Indexed by Action, so the rows keep the enum's order; a first default of NONE marks an action
// that may be left with no key.
constexpr KeyBindings::ActionInfo ACTIONS[KeyBindings::ACTION_COUNT] = {
    {L"Move up", "KEY_MOVE_UP", false, {'W', NONE}},
    {L"Move left", "KEY_MOVE_LEFT", false, {'A', NONE}},
    {L"Move down", "KEY_MOVE_DOWN", false, {'S', NONE}},
    {L"Move right", "KEY_MOVE_RIGHT", false, {'D', NONE}},
    // The left mouse button always shoots as well.
    {L"Shoot", "KEY_SHOOT", false, {NONE, NONE}},
    {L"Reload", "KEY_RELOAD", false, {'R', NONE}},
    {L"Summon a helper", "KEY_SUMMON", false, {KeyCodes::SPACE, NONE}},
    // Escape always pauses as well.
    {L"Pause", "KEY_PAUSE", false, {KeyCodes::TAB, NONE}},
    {L"Mute", "KEY_MUTE", false, {'M', NONE}},
    {L"Volume down", "KEY_VOLUME_DOWN", false, {KeyCodes::MINUS, NONE}},
    {L"Volume up", "KEY_VOLUME_UP", false, {KeyCodes::EQUALS, NONE}},
    // F11 and Alt+Enter always switch as well.
    {L"Full screen", "KEY_FULL_SCREEN", false, {NONE, NONE}},
    {L"Gamepad shoot", "PAD_SHOOT", true, {KeyCodes::GAMEPAD_RIGHT_TRIGGER, KeyCodes::GAMEPAD_RIGHT_SHOULDER}},
    {L"Gamepad reload", "PAD_RELOAD", true, {KeyCodes::GAMEPAD_X, NONE}},
    {L"Gamepad summon", "PAD_SUMMON", true, {KeyCodes::GAMEPAD_A, NONE}},
    {L"Gamepad pause", "PAD_PAUSE", true, {KeyCodes::GAMEPAD_START, NONE}},
};

constexpr int F5 = KeyCodes::F1 + 4;  // reloads the level's files
constexpr int F9 = KeyCodes::F1 + 8;  // the replays' key
// The keys that do their own thing whatever is bound. The D-pad chooses on the menus.
constexpr int RESERVED[] = {KeyCodes::ESCAPE,          F5,
                            F9,                        KeyCodes::F11,
                            KeyCodes::F12,             KeyCodes::HOME,
                            KeyCodes::END,             KeyCodes::LEFT_CONTROL,
                            KeyCodes::GAMEPAD_DPAD_UP, KeyCodes::GAMEPAD_DPAD_DOWN,
                            KeyCodes::GAMEPAD_DPAD_LEFT, KeyCodes::GAMEPAD_DPAD_RIGHT};
}  // namespace

const KeyBindings::ActionInfo& KeyBindings::info(Action action) { return ACTIONS[action]; }

bool KeyBindings::isReserved(int keyCode) { return std::find(std::begin(RESERVED), std::end(RESERVED), keyCode) != std::end(RESERVED); }

std::string KeyBindings::reservedCombination(const GameInput& input, int keyCode) {
  // Alt+Enter counts only while Alt is held; a held Left Ctrl makes a combination with any other
  // key, such as Left Ctrl+I.
  if (keyCode == KeyCodes::ENTER && input.isKeyDown(KeyCodes::ALT)) return "Alt+" + anyName(keyCode);
  if (keyCode != KeyCodes::LEFT_CONTROL && input.isKeyDown(KeyCodes::LEFT_CONTROL)) {
    return anyName(KeyCodes::LEFT_CONTROL) + "+" + anyName(keyCode);
  }
  return {};
}

bool KeyBindings::isBindable(Action action, int keyCode) {
  // keyName is empty for NONE and for a code that the lookup for the action's device gives no name
  // for, so such a code is refused.
  return !isReserved(keyCode) && !keyName(action, keyCode).empty();
}

bool KeyBindings::isDown(const GameInput& input, Action action) const {
  const Keys& keys = bound[action];
  return std::any_of(keys.begin(), keys.end(), [&input](int key) { return input.isKeyDown(key); });
}

bool KeyBindings::isDownForFirstTime(const GameInput& input, Action action) const {
  const Keys& keys = bound[action];
  return std::any_of(keys.begin(), keys.end(), [&input](int key) { return input.isKeyDownForFirstTime(key); });
}

KeyBindings::Change KeyBindings::bind(Action action, int32_t place, int keyCode) {
  if (isReserved(keyCode)) return {Change::RESERVED};
  if (keyName(action, keyCode).empty()) return {Change::WRONG_DEVICE};
  const auto [other, otherPlace] = placeOf(keyCode);
  // A key of the action itself stays where it is: which of its places shows it first is all
  // that would change.
  if (other == action) return {Change::UNCHANGED};
  // Example: MOVE_UP {'W', NONE} takes 'A' into place 0 from MOVE_LEFT {'A', NONE}: replaced is
  // 'W', MOVE_LEFT becomes {'W', NONE}, MOVE_UP {'A', NONE}, and the result is SWAPPED with given
  // 'W'.
  const int replaced = bound[action][place];
  if (other != ACTION_COUNT) {
    Keys otherKeys = bound[other];
    otherKeys[otherPlace] = replaced;
    // Checked on the copy before anything is written: taking 'A' into MOVE_UP's empty place 1
    // would leave MOVE_LEFT with {NONE, NONE}, so it is refused as LAST_KEY.
    if (isBare(other, otherKeys)) return {Change::LAST_KEY, other};
    bound[other] = compacted(otherKeys);
  }
  bound[action][place] = keyCode;
  // Setting place 1 of an action whose place 0 is empty gives {NONE, k}, which compacts to {k,
  // NONE}.
  bound[action] = compacted(bound[action]);
  if (other == ACTION_COUNT) return {Change::BOUND};
  return {replaced == NONE ? Change::MOVED : Change::SWAPPED, other, replaced};
}

KeyBindings::Change KeyBindings::clear(Action action, int32_t place) {
  Keys keys = bound[action];
  // Clearing an empty place changes nothing, which also covers an action with no keys at all.
  if (keys[place] == NONE) return {Change::UNCHANGED};
  keys[place] = NONE;
  if (isBare(action, keys)) return {Change::LAST_KEY, action};
  bound[action] = compacted(keys);
  return {Change::CLEARED};
}

bool KeyBindings::isBare(Action action, const Keys& keys) {
  // Only actions with a default key must keep one: Shoot and Full screen start empty and may be
  // left so.
  const bool needsKey = ACTIONS[action].defaults[0] != NONE;
  return needsKey && keys[0] == NONE && keys[1] == NONE;
}

std::pair<KeyBindings::Action, int32_t> KeyBindings::placeOf(int keyCode) const {
  for (int32_t action = 0; action < ACTION_COUNT; ++action) {
    for (int32_t place = 0; place < KEYS_PER_ACTION; ++place) {
      if (bound[action][place] == keyCode) return {static_cast<Action>(action), place};
    }
  }
  return {ACTION_COUNT, 0};
}

KeyBindings::Keys KeyBindings::compacted(const Keys& keys) {
  return keys[0] == NONE ? Keys{keys[1], NONE} : keys;
}

std::array<KeyBindings::Keys, KeyBindings::ACTION_COUNT> KeyBindings::defaultKeys() {
  std::array<Keys, ACTION_COUNT> keys{};
  for (int32_t action = 0; action < ACTION_COUNT; ++action) keys[action] = ACTIONS[action].defaults;
  return keys;
}

std::string KeyBindings::keyName(Action action, int keyCode) {
  if (keyCode == NONE) return {};
  return ACTIONS[action].gamepad ? SdlKeyNames::buttonName(keyCode) : SdlKeyNames::keyName(keyCode);
}

bool KeyBindings::appendKeyNames(Action action, const wchar_t* separator, std::wstring& text) const {
  bool any = false;
  for (const int key : bound[action]) {
    if (key == NONE) continue;
    // The separator goes only between names, so empty places leave no stray separators.
    if (any) text += separator;
    WideText::appendWidened(text, keyName(action, key));
    any = true;
  }
  return any;
}

std::string KeyBindings::anyName(int keyCode) {
  std::string name = SdlKeyNames::keyName(keyCode);
  // The key name is tried first, so a code that both lookups name reads as a key.
  return name.empty() ? SdlKeyNames::buttonName(keyCode) : name;
}

int KeyBindings::keyNamed(Action action, const std::string& name) {
  // The action's device decides which lookup reads the name, as in keyName.
  return ACTIONS[action].gamepad ? SdlKeyNames::buttonNamed(name) : SdlKeyNames::keyNamed(name);
}
