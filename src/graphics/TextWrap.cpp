/*
 * Lays text out greedily: wrap adds one word at a time to `line`, measures it with fits, and on
 * overflow passes the line to endLine, which joins it to `wrapped`; cut then shortens a wrapped
 * text to a line count.
 */
#include "graphics/TextWrap.h"

#include "graphics/GameGraphics.h"

namespace {
const std::wstring ELLIPSIS = L"...";
}  // namespace

bool TextWrap::fits(GameGraphics& graphics, bool largeFont, const std::wstring& line, int32_t width) {
  return graphics.measureString(line, largeFont).width <= width;
}

void TextWrap::endLine(std::wstring& wrapped, std::wstring& line, int32_t& lines) {
  if (lines > 0) wrapped += L'\n';
  wrapped += line;
  line.clear();
  ++lines;
}

int32_t TextWrap::wrap(GameGraphics& graphics, bool largeFont, const std::wstring& text, int32_t width,
                       std::wstring& wrapped, std::wstring& line) {
  wrapped.clear();
  line.clear();
  int32_t lines = 0;
  size_t at = 0;
  // Spaces are skipped one by one, so a run of them still joins two words with a single space.
  while (at < text.size()) {
    if (text[at] == L' ') {
      ++at;
      continue;
    }
    size_t end = text.find(L' ', at);
    if (end == std::wstring::npos) end = text.size();
    const size_t kept = line.size();
    if (kept > 0) line += L' ';
    line.append(text, at, end - at);
    if (fits(graphics, largeFont, line, width)) {
      at = end;
      continue;
    }
    // Width fitting "ab cd" but not "ab cd ef": the line goes back to "ab cd" and is ended, and
    // "ef" is read again because `at` has not moved.
    line.resize(kept);
    if (kept > 0) {
      // The word starts the next line.
      endLine(wrapped, line, lines);
      continue;
    }
    // A word wider than a line: as much of it as fits, one character at least.
    line += text[at++];
    while (at < end) {
      line += text[at];
      if (!fits(graphics, largeFont, line, width)) {
        line.pop_back();
        break;
      }
      ++at;
    }
    endLine(wrapped, line, lines);
  }
  if (!line.empty()) endLine(wrapped, line, lines);
  return lines;
}

void TextWrap::cut(GameGraphics& graphics, bool largeFont, int32_t lines, int32_t width, std::wstring& wrapped,
                   std::wstring& line) {
  if (lines <= 0) return;
  // The line break after the last line kept; none when every line is kept.
  size_t end = wrapped.find(L'\n');
  for (int32_t kept = 1; kept < lines && end != std::wstring::npos; ++kept) end = wrapped.find(L'\n', end + 1);
  if (end == std::wstring::npos) return;
  const size_t before = end == 0 ? std::wstring::npos : wrapped.rfind(L'\n', end - 1);
  const size_t first = before == std::wstring::npos ? 0 : before + 1;
  line.assign(wrapped, first, end - first);
  line += ELLIPSIS;
  // Drops the character just before the ellipsis until the line fits; "..." on its own is kept.
  while (line.size() > ELLIPSIS.size() && !fits(graphics, largeFont, line, width)) {
    line.erase(line.size() - ELLIPSIS.size() - 1, 1);
  }
  wrapped.resize(first);
  wrapped += line;
}
