/*
 * Owns a block of strings shown through game text entries. Each string is reserved and registered
 * once in white, then only rewritten in place or recoloured, and the entries keep pointing at it.
 */
#include "game/hud/TextLines.h"

#include "game/hud/Palette.h"
#include "text/GameText.h"

TextLines::TextLines(GameText& gameText, int32_t count, int32_t x, int32_t y, int32_t width, int32_t lineHeight)
    : text(gameText), lines(static_cast<size_t>(count)) {
  // The entries refer to the strings: they never move once made.
  for (int32_t i = 0; i < count; ++i) {
    std::wstring& line = lines[static_cast<size_t>(i)];
    line.reserve(ROOM);
    const size_t entry = text.addColoredText(&line, x, y + i * lineHeight, width, lineHeight, Palette::WHITE);
    text.getTextEntry(entry).fading = false;
    entries.push_back(entry);
  }
}

void TextLines::setColour(int32_t index, Colour colour) {
  // index is not checked and must be below count().
  text.setTextColor(static_cast<int64_t>(entries[static_cast<size_t>(index)]), colour);
}

void TextLines::clear() {
  for (std::wstring& line : lines) line.clear();
}
