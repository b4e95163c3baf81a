/*
 * Runs the Options screen each frame. handle notices the screen opening, remembers where it came
 * from, lets act turn the keys, the gamepad and the mouse into a chosen row and a change, then
 * rewrites every row's text and colour. change steps or toggles a value in the settings, applies
 * the sound and saves. The full screen row goes through SessionKeys instead. "Key bindings" and
 * "Back" only mark a leave, which handle carries out at the next frame.
 */
#include "game/screens/OptionsMenu.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/Palette.h"
#include "game/screens/MenuKeys.h"
#include "game/screens/SessionKeys.h"
#include "game/save/SettingsFile.h"
#include "platform/GameInput.h"
#include "text/GameText.h"

namespace {
// The labels follow the Row enum's order, since rows index them.
const wchar_t* const LABELS[OptionsMenu::ROWS] = {L"Music volume", L"Effects volume", L"Mute",
                                                  L"Full screen",  L"Difficulty",     L"Reduce flashes",
                                                  L"Aiming line",  L"Key bindings",   L"Back"};
constexpr MenuKeys::Rows ROW_PLACES{OptionsMenu::ROW_X, OptionsMenu::FIRST_ROW_Y, OptionsMenu::ROW_WIDTH,
                                    OptionsMenu::ROW_HEIGHT, OptionsMenu::ROWS};

const wchar_t* onOff(bool on) { return on ? L"On" : L"Off"; }

void appendEighths(std::wstring& line, int32_t volume) {
  WideText::appendNumber(line, volume);
  line += L'/';
  WideText::appendNumber(line, Settings::VOLUME_STEPS);
}

// A volume stepped by one: held to 0..VOLUME_STEPS, or wrapping round from the top to 0.
int32_t steppedVolume(int32_t volume, int32_t step, bool wrap) {
  // Adding VOLUME_STEPS + 1 keeps the sum positive. Stepping -1 from 0 wraps to VOLUME_STEPS, and
  // stepping +1 from VOLUME_STEPS wraps to 0.
  if (wrap) return (volume + step + Settings::VOLUME_STEPS + 1) % (Settings::VOLUME_STEPS + 1);
  return std::clamp(volume + step, 0, Settings::VOLUME_STEPS);
}
}  // namespace

OptionsMenu::OptionsMenu(PlayContext& playing, SettingsFile& chosenSettings) : play(playing), settings(chosenSettings) {
  GameText& text = *play.getText();
  for (int32_t row = 0; row < ROWS; ++row) {
    entries[row] = text.addSteadyText(&rowTexts[row], ROW_X, FIRST_ROW_Y + row * ROW_HEIGHT, ROW_WIDTH, ROW_HEIGHT,
                                      Palette::MENU_TEXT, true);
  }
}

void OptionsMenu::handle() {
  const bool shown = play.getCurrentState() == GS_OPTIONS_MENU;
  // Coming back from the key bindings keeps returnState, the chosen row and the mouse point, so
  // "Back" still leaves to the screen that first opened Options.
  if (shown && stateBefore != GS_OPTIONS_MENU && stateBefore != GS_KEY_BINDINGS_MENU) {
    returnState = stateBefore;
    chosen = 0;
    leaving = false;
    // Where the mouse opened the screen is no move over a row.
    if (play.getInput()) lastMouse = play.getInput()->getMousePoint();
  }
  // On the frame a leave is carried out, the input is not acted on.
  if (shown && leaving) {
    leaving = false;
    play.getStateManager()->setCurrentState(leavingTo);
  } else if (shown && play.getInput()) {
    act(*play.getInput());
  }
  // Acting may have left the screen.
  stateBefore = play.getCurrentState();
  // Rows are written in every state, so that they empty once the screen is left.
  showRows(stateBefore == GS_OPTIONS_MENU);
}

void OptionsMenu::act(const GameInput& input) {
  // Escape works as "Back" and ends the poll's handling.
  if (input.isKeyDownForFirstTime(KeyCodes::ESCAPE)) {
    change(BACK, 1, false);
    return;
  }
  // Adding ROWS keeps the result positive: up from row 0 gives (0 - 1 + 9) % 9 = 8, "Back".
  chosen = (chosen + MenuKeys::vertical(input) + ROWS) % ROWS;
  const MenuKeys::Pointing mouse = MenuKeys::pointing(input, ROW_PLACES, lastMouse);
  // A row under a moving or clicking mouse replaces the keyboard's choice in the same poll.
  if (mouse.row >= 0) chosen = mouse.row;
  const auto row = static_cast<Row>(chosen);
  // Only the settings' rows have a value to step.
  const int32_t sideways = row < KEY_BINDINGS ? MenuKeys::horizontal(input) : 0;
  if (sideways != 0) change(row, sideways, false);
  // Activation steps forwards with wrap-round. A toggle flips just as a sideways step would. In
  // one poll, a sideways step and an activation both apply.
  if (mouse.clicked || MenuKeys::activated(input)) change(row, 1, true);
}

void OptionsMenu::change(Row row, int32_t step, bool wrap) {
  Settings& chosenSettings = settings.values();
  switch (row) {
    case MUSIC: chosenSettings.musicVolume = steppedVolume(chosenSettings.musicVolume, step, wrap); break;
    case EFFECTS: chosenSettings.effectsVolume = steppedVolume(chosenSettings.effectsVolume, step, wrap); break;
    case MUTE: chosenSettings.muted = !chosenSettings.muted; break;
    case FULL_SCREEN:
      // Switching saves the setting itself.
      SessionKeys::switchFullScreen(play, settings);
      // The return skips the sound and the save below.
      return;
    case DIFFICULTY: {
      // The difficulty wraps both ways: stepping back from the first gives the last.
      const int32_t next = (static_cast<int32_t>(chosenSettings.difficulty) + step + Settings::DIFFICULTIES) %
                           Settings::DIFFICULTIES;
      chosenSettings.difficulty = static_cast<Settings::Difficulty>(next);
      break;
    }
    case REDUCE_FLASHES: chosenSettings.reduceFlashes = !chosenSettings.reduceFlashes; break;
    case AIMING_LINE: chosenSettings.aimingLine = !chosenSettings.aimingLine; break;
    default:
      // Only "Key bindings" and "Back" reach here. Nothing changed, so nothing is saved.
      leaving = true;
      leavingTo = row == KEY_BINDINGS ? GS_KEY_BINDINGS_MENU : returnState;
      return;
  }
  SessionKeys::applySound(play, settings);
  settings.save();
}

void OptionsMenu::showRows(bool shown) {
  GameText& text = *play.getText();
  for (int32_t row = 0; row < ROWS; ++row) {
    // Built in place: the strings keep their capacity, so a frame allocates nothing, and the
    // renderer keeps a row's texture while its string stays the same.
    rowTexts[row].clear();
    if (shown) writeRow(static_cast<Row>(row), rowTexts[row]);
    const bool isChosen = row == chosen;
    // The chosen colour is set even while the texts are empty.
    text.setTextColor(static_cast<int64_t>(entries[row]), isChosen ? Palette::MENU_CHOSEN : Palette::MENU_TEXT);
  }
}

void OptionsMenu::writeRow(Row row, std::wstring& line) const {
  const Settings& chosenSettings = settings.values();
  line += LABELS[row];
  // "Key bindings" and "Back" show their label alone.
  if (row >= KEY_BINDINGS) return;
  line += L": ";
  switch (row) {
    case MUSIC: return appendEighths(line, chosenSettings.musicVolume);
    case EFFECTS: return appendEighths(line, chosenSettings.effectsVolume);
    case MUTE: line += onOff(chosenSettings.muted); return;
    case FULL_SCREEN: line += onOff(chosenSettings.fullScreen); return;
    case DIFFICULTY:
      // The names are plain ASCII: each byte is one wide character.
      for (const char* name = Settings::DIFFICULTY_NAMES[static_cast<int32_t>(chosenSettings.difficulty)]; *name;
           ++name) {
        line += static_cast<wchar_t>(*name);
      }
      return;
    case REDUCE_FLASHES: line += onOff(chosenSettings.reduceFlashes); return;
    // Only "Aiming line" is left here, since the rows from "Key bindings" on returned above.
    default: line += onOff(chosenSettings.aimingLine); return;
  }
}
