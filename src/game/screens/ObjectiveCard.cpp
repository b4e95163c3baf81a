/*
 * Writes the objective screen's heading, wrapped words and continue prompt as steady text entries
 * laid over the card image. The constructor registers the entries with empty rectangles. update
 * finds the shown objective's text from the event counter and rewrites the texts only when the
 * number, the text, the level name or the bindings differ from the last write. write records those
 * values, then lays out the heading, the prompt and the words.
 */
#include "game/screens/ObjectiveCard.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/hud/LevelBriefing.h"
#include "game/hud/ObjectiveWords.h"
#include "game/hud/Palette.h"
#include "game/save/SettingsFile.h"
#include "graphics/GameGraphics.h"
#include "graphics/OverlayImage.h"
#include "graphics/TextWrap.h"
#include "text/GameText.h"
#include "world/Level.h"
#include "script/TileEventScript.h"

namespace {
const std::wstring HEADING_SEPARATOR = L"  -  ";
const std::wstring OBJECTIVE = L"OBJECTIVE ";
const std::wstring OF = L" OF ";
const std::wstring PRESS = L"Press ";
const std::wstring TO_CONTINUE = L" to continue";
const std::wstring ALWAYS_PAUSES = L"Escape";  // leaves the card whatever is bound
// One line and two, to measure how far apart the font sets its lines.
const std::wstring ONE_LINE = L"X";
const std::wstring TWO_LINES = L"X\nX";

// How many lines of the font fit in a height of pixels.
int32_t linesIn(GameGraphics& graphics, bool largeFont, int32_t height) {
  const int32_t first = graphics.measureString(ONE_LINE, largeFont).height;
  const int32_t skip = graphics.measureString(TWO_LINES, largeFont).height - first;
  // A height below one line holds none. A font with no measurable skip counts as one line.
  if (first <= 0 || height < first) return 0;
  return 1 + (skip > 0 ? (height - first) / skip : 0);
}

void place(TextEntry& entry, int32_t x, int32_t y, int32_t width, int32_t height) {
  entry.x = x;
  entry.y = y;
  entry.width = width;
  entry.height = height;
}
}  // namespace

ObjectiveCard::ObjectiveCard(PlayContext& playing, const SettingsFile& chosenSettings, LevelBriefing& levels)
    : play(playing), settings(chosenSettings), loader(levels) {
  // Room for every text the card writes: showing one in play allocates nothing.
  for (std::wstring* text : {&headingText, &wordsText, &promptText, &writtenSource, &writtenLevel, &expanded, &line}) {
    text->reserve(TextEntry::ROOM);
  }
  GameText& text = *play.getText();
  headingEntry = text.addSteadyText(&headingText, 0, 0, 0, 0, Palette::AMBER, false);
  wordsEntry = text.addSteadyText(&wordsText, 0, 0, 0, 0, Palette::PALE_SAGE, true);
  promptEntry = text.addSteadyText(&promptText, 0, 0, 0, 0, Palette::DIM_SAGE, false);
}

void ObjectiveCard::update() {
  const std::wstring* source = shownSource();
  // The texts are emptied only once after a card closes. While no card shows, later frames do
  // nothing.
  if (!source) {
    if (written) {
      headingText.clear();
      wordsText.clear();
      promptText.clear();
    }
    written = false;
    return;
  }
  const GameStateManager& states = *play.getStateManager();
  const int32_t number = play.getLevel()->getTileEvents().getEventCounter();
  // The bindings are compared too, because the words and the prompt name keys as they are bound
  // now.
  if (written && number == writtenNumber && *source == writtenSource && states.getCurrentLevelName() == writtenLevel &&
      settings.values().keys == writtenKeys) {
    return;
  }
  write(*source);
}

const std::wstring* ObjectiveCard::shownSource() const {
  Level* level = play.getLevel();
  if (play.getCurrentState() != GS_OBJECTIVE || !level || !play.getGraphics()) return nullptr;
  const std::vector<std::wstring>& texts = loader.getObjectiveTexts();
  const int32_t number = level->getTileEvents().getEventCounter();
  // The counter starts at 1: objective 1 is texts[0]. A counter of 0, or one past the list, shows
  // the image alone.
  if (number < 1 || static_cast<size_t>(number) > texts.size()) return nullptr;
  return &texts[static_cast<size_t>(number - 1)];
}

void ObjectiveCard::write(const std::wstring& source) {
  GameStateManager& states = *play.getStateManager();
  // The written values are set first, because writeHeading and writePrompt read the level, the
  // number and the keys from them.
  written = true;
  writtenNumber = play.getLevel()->getTileEvents().getEventCounter();
  writtenSource = source;
  writtenLevel = states.getCurrentLevelName();
  writtenKeys = settings.values().keys;
  GameGraphics& graphics = *play.getGraphics();
  const OverlayImage& card = states.getObjectiveOverlay();
  // The prompt is placed before the words: the words' room ends PROMPT_GAP above the prompt's top.
  writeHeading(graphics, card);
  writePrompt(graphics, card);
  writeWords(graphics, card, source);
}

void ObjectiveCard::writeHeading(GameGraphics& graphics, const OverlayImage& card) {
  const int32_t width = card.width - 2 * MARGIN;
  headingText.clear();
  // Only ASCII a to z are raised to capitals: "Moor Edge" becomes "MOOR EDGE", and other letters
  // stay as they are.
  for (const wchar_t letter : writtenLevel) headingText += letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter;
  headingText += HEADING_SEPARATOR;
  // named marks the end of the name and its separator, so the erase below removes both.
  const size_t named = headingText.size();
  headingText += OBJECTIVE;
  WideText::appendNumber(headingText, writtenNumber);
  headingText += OF;
  WideText::appendNumber(headingText, TileEventScript::EVENTS_PER_LEVEL);
  // A name too long for the line leaves the number alone.
  if (graphics.measureString(headingText, false).width > width) headingText.erase(0, named);
  place(play.getText()->getTextEntry(headingEntry), card.x + MARGIN, card.y + HEADING_TOP, width,
        graphics.measureString(headingText, false).height);
}

void ObjectiveCard::writePrompt(GameGraphics& graphics, const OverlayImage& card) {
  promptText = PRESS;
  // When appendKeyNames reports false, the prompt names Escape instead.
  if (!writtenKeys.appendKeyNames(KeyBindings::PAUSE, L" or ", promptText)) promptText += ALWAYS_PAUSES;
  promptText += TO_CONTINUE;
  const GameGraphics::TextSize size = graphics.measureString(promptText, false);
  // The prompt is no wider than the card's inner width and is centred. On a card 600 wide, a
  // 300-wide prompt starts 150 in.
  const int32_t width = std::min(size.width, card.width - 2 * MARGIN);
  place(play.getText()->getTextEntry(promptEntry), card.x + (card.width - width) / 2,
        card.y + card.height - PROMPT_BOTTOM - size.height, width, size.height);
}

void ObjectiveCard::writeWords(GameGraphics& graphics, const OverlayImage& card, const std::wstring& source) {
  const int32_t width = card.width - 2 * MARGIN;
  const int32_t top = card.y + WORDS_TOP;
  // On a short card the room can be negative, and the entry's height is then held at 0.
  const int32_t room = play.getText()->getTextEntry(promptEntry).y - PROMPT_GAP - top;
  ObjectiveWords::expand(source, writtenKeys, expanded);
  TextEntry& entry = play.getText()->getTextEntry(wordsEntry);
  place(entry, card.x + MARGIN, top, width, std::max(0, room));
  entry.largeFont = true;
  // The large font is kept when its wrapped line count fits the room. Otherwise the words are
  // wrapped again in the normal font.
  if (TextWrap::wrap(graphics, true, expanded, width, wordsText, line) <= linesIn(graphics, true, room)) return;
  entry.largeFont = false;
  const int32_t lines = TextWrap::wrap(graphics, false, expanded, width, wordsText, line);
  // At least one line is kept even when the room holds none, and lines past those that fit are
  // cut.
  const int32_t fitting = std::max(1, linesIn(graphics, false, room));
  if (lines > fitting) TextWrap::cut(graphics, false, fitting, width, wordsText, line);
}
