/*
 * Runs the key bindings screen: a row for each action with two places for its keys, then a reset
 * row and a back row, with a message line and a hint line below. handle runs each frame; when the
 * screen opens it resets the choice, and otherwise it passes input to act. act moves the choice,
 * clears a place, resets, leaves, or starts a wait that capture ends on the next key pressed.
 * report words the message for each change and saves the settings only when keys changed.
 * showTexts rewrites the texts only when what they show has changed, but colours them on every
 * frame the screen shows.
 */
#include "game/screens/KeyBindingsMenu.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/Palette.h"
#include "game/screens/MenuKeys.h"
#include "game/save/SettingsFile.h"
#include "platform/GameInput.h"
#include "text/GameText.h"

namespace {
using Action = KeyBindings::Action;
using Change = KeyBindings::Change;

// The mouse area runs from the labels' left edge to the right edge of the second place, with one
// band for each menu row.
constexpr MenuKeys::Rows ROW_PLACES{KeyBindingsMenu::LABEL_X, KeyBindingsMenu::FIRST_ROW_Y,
                                    KeyBindingsMenu::PLACE_X[1] + KeyBindingsMenu::PLACE_WIDTH - KeyBindingsMenu::LABEL_X,
                                    KeyBindingsMenu::ROW_HEIGHT, KeyBindingsMenu::ROWS};

const wchar_t* labelOf(int32_t row) {
  if (row == KeyBindingsMenu::RESET_ROW) return L"Reset to defaults";
  if (row == KeyBindingsMenu::BACK_ROW) return L"Back";
  // Rows below ACTION_COUNT are the actions in their order, so an action row is cast straight to
  // its action.
  return KeyBindings::info(static_cast<Action>(row)).label;
}

// Messages are put together in place: once the text has the capacity, nothing is allocated.
std::wstring& operator<<(std::wstring& text, const std::string& name) {
  WideText::appendWidened(text, name);
  return text;
}

std::wstring& operator<<(std::wstring& text, const wchar_t* words) { return text += words; }

std::wstring& operator<<(std::wstring& text, Action action) { return text += KeyBindings::info(action).label; }

// The place the mouse is over in a row: 0 or 1, or -1 over the labels.
int32_t placeAt(int32_t x) {
  // Any x from the second place's left edge rightward gives 1, however far right it is.
  if (x >= KeyBindingsMenu::PLACE_X[1]) return 1;
  return x >= KeyBindingsMenu::PLACE_X[0] ? 0 : -1;
}
}  // namespace

KeyBindingsMenu::KeyBindingsMenu(PlayContext& playing, SettingsFile& chosenSettings) : play(playing), settings(chosenSettings) {
  GameText& text = *play.getText();
  for (int32_t row = 0; row < ROWS; ++row) {
    const int32_t y = FIRST_ROW_Y + row * ROW_HEIGHT;
    // Every row gets a label. Only action rows get places, so the place entries of the reset and
    // back rows are never filled.
    labelEntries[row] = text.addSteadyText(&labels[row], LABEL_X, y, LABEL_WIDTH, ROW_HEIGHT, Palette::MENU_TEXT,
                                           false);
    if (row >= KeyBindings::ACTION_COUNT) continue;
    for (int32_t each = 0; each < PLACES; ++each) {
      placeEntries[row][each] = text.addSteadyText(&places[row][each], PLACE_X[each], y, PLACE_WIDTH, ROW_HEIGHT,
                                                   Palette::MENU_TEXT, false);
    }
  }
  messageEntry = text.addSteadyText(&message, LABEL_X, MESSAGE_Y, LINE_WIDTH, ROW_HEIGHT, Palette::MENU_CHOSEN,
                                    false);
  hintEntry = text.addSteadyText(&hint, LABEL_X, HINT_Y, LINE_WIDTH, ROW_HEIGHT, Palette::DIM_SAGE, false);
  // Room for the longest message at the start, so that telling one allocates nothing.
  message.reserve(128);
  hint.reserve(128);
}

KeyBindings& KeyBindingsMenu::keys() { return settings.values().keys; }

void KeyBindingsMenu::handle() {
  const bool shown = play.getCurrentState() == GS_KEY_BINDINGS_MENU;
  const GameInput* input = play.getInput();
  // Compared with the state after last frame, so the screen is noticed as opened however it was
  // reached.
  if (shown && stateBefore != GS_KEY_BINDINGS_MENU) {
    // Opened: the press that opened it acted on the Options screen, in an earlier frame.
    chosen = 0;
    place = 0;
    capturing = false;
    message.clear();
    // lastMouse, which pointing is given, starts from where the mouse is when the screen opens.
    if (input) lastMouse = input->getMousePoint();
  } else if (shown && input) {
    act(*input);
  }
  // Acting may have left the screen.
  stateBefore = play.getCurrentState();
  showTexts(stateBefore == GS_KEY_BINDINGS_MENU);
}

void KeyBindingsMenu::act(const GameInput& input) {
  if (capturing) {
    // While a key is awaited, all input goes to capture, and nothing moves the choice.
    capture(input);
    return;
  }
  if (input.isKeyDownForFirstTime(KeyCodes::ESCAPE)) {
    leave();
    return;
  }
  // Adding ROWS before the modulo keeps a move up from row 0 in range: were ROWS 12, (0 - 1 + 12)
  // % 12 = 11, the last row.
  chosen = (chosen + MenuKeys::vertical(input) + ROWS) % ROWS;
  place = (place + MenuKeys::horizontal(input) + PLACES) % PLACES;
  // The mouse chooses the row (and the place) it moves over or clicks on.
  const MenuKeys::Pointing mouse = MenuKeys::pointing(input, ROW_PLACES, lastMouse);
  if (mouse.row >= 0) {
    chosen = mouse.row;
    // Over the labels, the place stays as it was.
    if (placeAt(lastMouse.x) >= 0) place = placeAt(lastMouse.x);
  }
  // On the reset and back rows, clearChosen does nothing.
  if (MenuKeys::firstPress(input, {KeyCodes::DELETE_KEY, KeyCodes::BACKSPACE})) clearChosen();
  if (!mouse.clicked && !MenuKeys::activated(input)) return;
  if (chosen == RESET_ROW) {
    resetToDefaults();
  } else if (chosen == BACK_ROW) {
    leave();
  } else {
    // The press that began the wait is not the key: the key comes in a later poll.
    capturing = true;
    // The last message is cleared so the hint alone tells the player what to press.
    message.clear();
  }
}

void KeyBindingsMenu::capture(const GameInput& input) {
  const auto action = static_cast<Action>(chosen);
  // Escape ends the wait and is itself never bound.
  if (input.isKeyDownForFirstTime(KeyCodes::ESCAPE)) {
    capturing = false;
    message.clear();
    message << L"Cancelled: " << action << L" is unchanged";
    return;
  }
  const int key = pressedKey(input);
  // No usable key in this poll, so the wait goes on.
  if (key == KeyBindings::NONE) return;
  capturing = false;
  // Checked before bind, so a reserved combination leaves both the bindings and the file as they
  // were.
  const std::string combination = KeyBindings::reservedCombination(input, key);
  if (!combination.empty()) {
    message.clear();
    message << combination << L" is reserved and cannot be bound";
    return;
  }
  // The key goes into the place chosen when the wait began, because act cannot move the choice
  // during the wait.
  report(keys().bind(action, place, key), key);
}

int KeyBindingsMenu::pressedKey(const GameInput& input) {
  // The name is asked for only of a key pressed in this poll: a poll without one costs a look at
  // each key's record.
  for (int key = 0; key < KeyCodes::COUNT; ++key) {
    if (!input.isKeyDownForFirstTime(key)) continue;
    // The first key in code order that is reserved, or that has a name, is taken; reserved keys
    // are passed on so that bind can refuse them with a message.
    if (KeyBindings::isReserved(key) || !KeyBindings::anyName(key).empty()) return key;
  }
  return KeyBindings::NONE;
}

void KeyBindingsMenu::resetToDefaults() {
  keys().resetToDefaults();
  // Saved here directly, since reset does not go through report.
  settings.save();
  message.clear();
  message << L"Every key is back to its default";
}

void KeyBindingsMenu::clearChosen() {
  if (chosen >= KeyBindings::ACTION_COUNT) return;
  // Read before clearing, so the message can name the key taken off.
  const int key = keys().keysOf(static_cast<Action>(chosen))[place];
  report(keys().clear(static_cast<Action>(chosen), place), key);
}

void KeyBindingsMenu::report(const Change& change, int keyCode) {
  const auto action = static_cast<Action>(chosen);
  const std::string name = KeyBindings::anyName(keyCode);
  message.clear();
  // Outcomes that change the bindings break to the save at the end; the others return without
  // saving.
  switch (change.outcome) {
    case Change::BOUND: message << name << L" now on " << action; break;
    case Change::UNCHANGED:
      // Clearing a place that is already empty comes back with NONE here and leaves the message
      // empty.
      if (keyCode != KeyBindings::NONE) message << name << L" is on " << action << L" already";
      return;
    case Change::MOVED: message << name << L" now on " << action << L", taken from " << change.other; break;
    case Change::SWAPPED:
      // The other action's key, change.given, is named as that action names it.
      message << name << L" now on " << action << L", " << KeyBindings::keyName(change.other, change.given) << L" on "
              << change.other;
      break;
    case Change::CLEARED: message << name << L" taken off " << action; break;
    case Change::RESERVED: message << name << L" is reserved and cannot be bound"; return;
    case Change::WRONG_DEVICE:
      message << action << (KeyBindings::info(action).gamepad ? L" takes a gamepad button, not a key"
                                                              : L" takes a key, not a gamepad button");
      return;
    case Change::LAST_KEY: message << name << L" stays: it is the only key of " << change.other; return;
  }
  settings.save();
}

void KeyBindingsMenu::leave() {
  capturing = false;
  // handle reads the new state straight after act, so the texts are emptied in this same frame.
  play.getStateManager()->setCurrentState(GS_OPTIONS_MENU);
}

void KeyBindingsMenu::showTexts(bool shown) {
  // textsKeys is a copy of the bindings, so a change made anywhere, not only on this screen,
  // rewrites the texts.
  const bool stale = textsStale || shown != textsShown || capturing != textsCapturing || keys() != textsKeys;
  if (stale) {
    textsShown = shown;
    textsCapturing = capturing;
    textsKeys = keys();
    textsStale = false;
    writeTexts();
  }
  // Colours follow chosen and place, which can change without a rewrite, so they are set on every
  // frame the screen shows.
  if (shown) colourTexts();
}

void KeyBindingsMenu::writeTexts() {
  for (int32_t row = 0; row < ROWS; ++row) {
    labels[row].clear();
    if (textsShown) labels[row] << labelOf(row);
    if (row >= KeyBindings::ACTION_COUNT) continue;
    for (int32_t each = 0; each < PLACES; ++each) {
      places[row][each].clear();
      if (textsShown) writePlace(static_cast<Action>(row), each, places[row][each]);
    }
  }
  hint.clear();
  if (!textsShown) {
    // Closing the screen also drops the last message.
    message.clear();
    return;
  }
  if (!capturing) {
    hint << L"Enter: change   Delete: clear   Escape: back";
    return;
  }
  const auto action = static_cast<Action>(chosen);
  hint << (KeyBindings::info(action).gamepad ? L"Press a gamepad button for " : L"Press a key for ") << action
       << L"; Escape cancels";
}

void KeyBindingsMenu::writePlace(Action action, int32_t each, std::wstring& text) const {
  // The place being waited on shows a prompt in place of its key.
  if (capturing && action == chosen && each == place) {
    text << (KeyBindings::info(action).gamepad ? L"press a button" : L"press a key");
    return;
  }
  const int key = settings.values().keys.keysOf(action)[each];
  if (key == KeyBindings::NONE) {
    text << L"(none)";
  } else {
    text << KeyBindings::keyName(action, key);
  }
}

void KeyBindingsMenu::colourTexts() {
  GameText& text = *play.getText();
  const auto colour = [&text](size_t entry, bool isChosen, bool isEmpty) {
    if (isChosen) return text.setTextColor(static_cast<int64_t>(entry), Palette::MENU_CHOSEN);
    if (isEmpty) return text.setTextColor(static_cast<int64_t>(entry), Palette::DIM_SAGE);
    text.setTextColor(static_cast<int64_t>(entry), Palette::MENU_TEXT);
  };
  for (int32_t row = 0; row < ROWS; ++row) {
    colour(labelEntries[row], row == chosen, false);
    if (row >= KeyBindings::ACTION_COUNT) continue;
    const KeyBindings::Keys& bound = keys().keysOf(static_cast<Action>(row));
    for (int32_t each = 0; each < PLACES; ++each) {
      // Being chosen wins over being empty: the chosen place takes the chosen colour even when it
      // has no key.
      colour(placeEntries[row][each], row == chosen && each == place, bound[each] == KeyBindings::NONE);
    }
  }
}
