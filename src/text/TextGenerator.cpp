/*
 * Gives up to MAX_NAMED_TEXTS texts a name. Each slot holds the name, a string owned here, and the
 * index of a GameText entry that points at that string. Writing the string changes what is drawn
 * without touching the entry's text pointer. Names are matched by a linear search over the used
 * slots. Setters on an unknown name do nothing except placeNamedText, which creates the text, so a
 * name must be added or placed before its content is set.
 */
#include "text/TextGenerator.h"

#include "text/GameText.h"
#include "text/TextEntry.h"

namespace {
constexpr size_t NAME_ROOM = 32;  // characters
const std::wstring NO_TEXT;
}  // namespace

TextGenerator::TextGenerator(GameText& text) : gameText(text) {
  for (std::wstring& name : names) name.reserve(NAME_ROOM);
  for (std::wstring& namedText : namedTexts) namedText.reserve(TextEntry::ROOM);
}

void TextGenerator::showMouseSelection(const MouseSelection&) {}

int32_t TextGenerator::slotOf(const std::wstring& name) const {
  for (int32_t slot = 0; slot < namedTextCount; ++slot) {
    if (names[static_cast<size_t>(slot)] == name) return slot;
  }
  return -1;
}

void TextGenerator::addNamedText(const std::wstring& name, int32_t x, int32_t y,
                                 int32_t width, int32_t height) {
  // Duplicate names and adds beyond the last slot are ignored, so one name never has two entries.
  if (hasNamedText(name) || namedTextCount >= MAX_NAMED_TEXTS) return;
  const auto slot = static_cast<size_t>(namedTextCount++);
  names[slot] = name;
  namedTexts[slot].clear();
  // The entry points at this slot's string, which was reserved in the constructor, so later
  // contents up to TextEntry::ROOM characters need no new allocation.
  entries[slot] = gameText.addText(&namedTexts[slot], x, y, width, height);
}

void TextGenerator::placeNamedText(const std::wstring& name, int32_t x, int32_t y) {
  const int32_t slot = slotOf(name);
  if (slot < 0) {
    // An unknown name is created at this position with a 600 by 25 box.
    addNamedText(name, x, y, 600, 25);
    return;
  }
  TextEntry& entry = gameText.getTextEntry(entryOf(slot));
  entry.x = x;
  entry.y = y;
}

void TextGenerator::setNamedTextContent(const std::wstring& name, const std::wstring& text) {
  const int32_t slot = slotOf(name);
  if (slot < 0) return;
  gameText.getTextEntry(entryOf(slot)).largeFont = false;
  // Only the string and font change; the box, colour and alpha keep their earlier values.
  namedTexts[static_cast<size_t>(slot)] = text;
}

void TextGenerator::shapeEntry(size_t entryIndex, const std::wstring& text,
                               int32_t pixelsPerCharacter, int32_t height, bool largeFont) {
  TextEntry& entry = gameText.getTextEntry(entryIndex);
  entry.largeFont = largeFont;
  // Width is characters times pixels per character: "SCORE 100" is 9 × 16 = 144 px wide in the
  // small font.
  entry.width = pixelsPerCharacter * static_cast<int32_t>(text.size());
  entry.height = height;
}

void TextGenerator::setNamedTextLine(const std::wstring& name, const std::wstring& text, Colour colour) {
  const int32_t slot = slotOf(name);
  if (slot < 0) return;
  const size_t entry = entryOf(slot);
  shapeEntry(entry, text, 16, 20, false);
  std::wstring& current = namedTexts[static_cast<size_t>(slot)];
  // Alpha is reset to 255 only when the line changes. An unchanged line set every frame keeps its
  // current alpha, so a fading line goes on fading.
  if (current != text) {
    current = text;
    gameText.setTextColorAndAlpha(static_cast<int64_t>(entry), colour, 255);
  } else {
    gameText.setTextColor(static_cast<int64_t>(entry), colour);
  }
}

void TextGenerator::setNamedTextSmall(const std::wstring& name, const std::wstring& text, Colour colour,
                                      int32_t alpha) {
  const int32_t slot = slotOf(name);
  if (slot < 0) return;
  const size_t entry = entryOf(slot);
  shapeEntry(entry, text, 16, 20, false);
  namedTexts[static_cast<size_t>(slot)] = text;
  gameText.setTextColorAndAlpha(static_cast<int64_t>(entry), colour, alpha);
}

void TextGenerator::setNamedText(const std::wstring& name, const std::wstring& text, Colour colour,
                                 int32_t alpha) {
  const int32_t slot = slotOf(name);
  if (slot < 0) return;
  const size_t entry = entryOf(slot);
  // The large font uses 20 px per character and 30 px height; the small setters use 16 and 20.
  shapeEntry(entry, text, 20, 30, true);
  namedTexts[static_cast<size_t>(slot)] = text;
  gameText.setTextColorAndAlpha(static_cast<int64_t>(entry), colour, alpha);
}

const std::wstring& TextGenerator::getNamedText(const std::wstring& name) const {
  const int32_t slot = slotOf(name);
  // An unknown name gives a shared empty string that lives for the whole program, so the returned
  // reference never dangles.
  return slot < 0 ? NO_TEXT : namedTexts[static_cast<size_t>(slot)];
}

int64_t TextGenerator::getNamedTextEntry(const std::wstring& name) const {
  const int32_t slot = slotOf(name);
  return slot < 0 ? -1 : static_cast<int64_t>(entryOf(slot));
}
