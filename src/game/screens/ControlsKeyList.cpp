/*
 * Builds the Controls screen's two columns of text from a fixed table of lines. The keys column
 * holds each line's fixed keys followed by the names of the keys bound to its actions. The
 * constructor registers every text with the game's text once. After that, update decides each
 * frame whether to rewrite the texts, by comparing whether the screen shows, and the bindings,
 * with what the last write used. Off the screen each text is emptied rather than removed.
 */
#include "game/screens/ControlsKeyList.h"

#include "app/PlayContext.h"
#include "game/hud/Palette.h"
#include "game/save/SettingsFile.h"
#include "text/GameText.h"

namespace {
using Action = KeyBindings::Action;
// One past the last action: it marks an unused action slot of a line and stops writeKeys' loop
// there.
constexpr Action NO_ACTION = KeyBindings::ACTION_COUNT;

// One line of the list: the keys that are always the same, the actions whose bound keys follow
// them (joined by the separator) and what they do.
struct Line {
  const wchar_t* fixedKeys;
  std::array<Action, 2> actions;
  const wchar_t* separator;
  const wchar_t* what;
};

// Holds one entry for each of the LINES rows the constructor places. Lines with no actions show
// only their fixed keys.
constexpr Line LIST[ControlsKeyList::LINES] = {
    {L"", {KeyBindings::MOVE_UP, KeyBindings::MOVE_DOWN}, L" / ", L"move up / down"},
    {L"", {KeyBindings::MOVE_LEFT, KeyBindings::MOVE_RIGHT}, L" / ", L"move left / right"},
    {L"Left click", {KeyBindings::SHOOT, NO_ACTION}, L"", L"shoot at the cursor"},
    {L"", {KeyBindings::RELOAD, NO_ACTION}, L"", L"reload the clip"},
    {L"", {KeyBindings::SUMMON, NO_ACTION}, L"", L"summon a helper"},
    {L"Escape", {KeyBindings::PAUSE, NO_ACTION}, L"", L"pause and resume"},
    {L"", {KeyBindings::MUTE, NO_ACTION}, L"", L"mute and unmute"},
    {L"", {KeyBindings::VOLUME_DOWN, KeyBindings::VOLUME_UP}, L" / ", L"volume down / up"},
    {L"F11, Alt+Enter", {KeyBindings::FULL_SCREEN, NO_ACTION}, L"", L"full screen"},
    {L"F12", {NO_ACTION, NO_ACTION}, L"", L"save a screenshot"},
    {L"Home / End", {NO_ACTION, NO_ACTION}, L"", L"frame rate up/down"},
    {L"Left Ctrl + I", {NO_ACTION, NO_ACTION}, L"", L"invincibility"},
    {L"Left Ctrl + 1 to 9", {NO_ACTION, NO_ACTION}, L"", L"jump to a level"},
    {L"Left / right stick", {NO_ACTION, NO_ACTION}, L"", L"walk / aim"},
    {L"", {KeyBindings::PAD_SHOOT, NO_ACTION}, L"", L"gamepad: shoot"},
    {L"", {KeyBindings::PAD_RELOAD, NO_ACTION}, L"", L"gamepad: reload"},
    {L"", {KeyBindings::PAD_SUMMON, NO_ACTION}, L"", L"gamepad: summon"},
    {L"", {KeyBindings::PAD_PAUSE, NO_ACTION}, L"", L"gamepad: pause"},
    {L"D-pad / a", {NO_ACTION, NO_ACTION}, L"", L"menus: choose/click"},
};
}  // namespace

ControlsKeyList::ControlsKeyList(PlayContext& playing, const SettingsFile& chosenSettings)
    : play(playing), settings(chosenSettings) {
  GameText& text = *play.getText();
  for (int32_t line = 0; line < LINES; ++line) {
    // The line at index 3 sits at 142 + 3 × 24 = 214.
    const int32_t y = FIRST_LINE_Y + line * LINE_HEIGHT;
    // Registered by address; write later changes these strings in place and registers nothing new.
    text.addSteadyText(&keyTexts[line], KEYS_X, y, KEYS_WIDTH, LINE_HEIGHT, Palette::AMBER, false);
    text.addSteadyText(&whatTexts[line], WHAT_X, y, WHAT_WIDTH, LINE_HEIGHT, Palette::PALE_SAGE, false);
  }
}

void ControlsKeyList::update() {
  const bool shown = play.getCurrentState() == GS_CONTROLS_MENU;
  // Rewrites when the screen opens or closes, or, while it shows, when the bindings differ from
  // those last written. Bindings changed off the screen are picked up when it opens.
  if (shown != written || (shown && settings.values().keys != writtenKeys)) write(shown);
}

void ControlsKeyList::write(bool shown) {
  written = shown;
  // Kept as a copy, so any later change to the settings shows up as a difference in update.
  writtenKeys = settings.values().keys;
  for (int32_t line = 0; line < LINES; ++line) {
    keyTexts[line].clear();
    whatTexts[line].clear();
    // Off the screen both texts of every line stay empty.
    if (!shown) continue;
    writeKeys(line, keyTexts[line]);
    whatTexts[line] += LIST[line].what;
  }
}

void ControlsKeyList::writeKeys(int32_t line, std::wstring& text) const {
  const Line& shown = LIST[line];
  text += shown.fixedKeys;
  // Stops at the first NO_ACTION, so a line with one action never writes its separator.
  for (size_t each = 0; each < shown.actions.size() && shown.actions[each] != NO_ACTION; ++each) {
    if (each > 0) text += shown.separator;
    // The keys follow the fixed ones after a comma; a separator ends in a space already.
    const size_t start = text.size();
    const bool named = settings.values().keys.appendKeyNames(shown.actions[each], L", ", text);
    // For the line "Left click" with a key named X: start is 10 and the character before it is
    // 'k', so ", " goes in, giving "Left click, X". After " / " the space stops the insert.
    if (named && start > 0 && text[start - 1] != L' ') text.insert(start, L", ");
    // Only an empty text gets "(none)". A line with fixed keys, or whose first action had keys,
    // shows no mark for an action that has none.
    if (!named && text.empty()) text += L"(none)";
  }
}
