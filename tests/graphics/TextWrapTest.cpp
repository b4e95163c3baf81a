#include "graphics/TextWrap.h"

#include <gtest/gtest.h>

#include <string>

#include "data/WideText.h"
#include "graphics/SdlGraphics.h"
#include "support/TestEnvironment.h"

namespace {

// Widths are those of sample lines in the font itself, so the cases hold at any font size.
TEST(TextWrap, BreaksAtSpacesToTheFontsWidthAndWordsWiderThanALineWhereTheyMust) {
  TestEnvironment env;
  SdlGraphics& graphics = env.graphics();
  const auto widthOf = [&graphics](const std::wstring& text, bool large) { return graphics.measureString(text, large).width; };
  const struct {
    const wchar_t* text;
    const wchar_t* widest;  // the line the width is measured from
    int extra;              // pixels added to it
    const wchar_t* wrapped;
    int32_t lines;
  } cases[] = {
      {L"one two three four", L"one two three", 0, L"one two three\nfour", 2},
      {L"one two three four", L"one two", -1, L"one\ntwo\nthree\nfour", 4},
      {L"  spaced   out  ", L"spaced out and more", 0, L"spaced out", 1},
      {L"abcdefghij", L"abcd", 0, L"abcd\nefgh\nij", 3},
      {L"go abcdefghij", L"abcd", 0, L"go\nabcd\nefgh\nij", 4},
      {L"abc", L"", 1, L"a\nb\nc", 3},  // narrower than a letter: a letter a line all the same
      {L"   ", L"abc", 0, L"", 0},
  };
  for (const bool large : {false, true}) {
    for (const auto& c : cases) {
      std::wstring wrapped = L"left over", line;
      const int32_t lines = TextWrap::wrap(graphics, large, c.text, widthOf(c.widest, large) + c.extra, wrapped, line);
      EXPECT_EQ(wrapped, c.wrapped) << WideText::narrow(c.text) << " large " << large;
      EXPECT_EQ(lines, c.lines) << WideText::narrow(c.text) << " large " << large;
    }
  }
}

TEST(TextWrap, ACutKeepsTheFirstLinesAndEndsTheLastInsideTheWidth) {
  TestEnvironment env;
  SdlGraphics& graphics = env.graphics();
  const struct {
    int32_t lines;
    const wchar_t* widest;
    const wchar_t* kept;
  } cases[] = {
      {2, L"three...", L"one\ntwo..."},
      {2, L"tw...", L"one\ntw..."},
      {1, L"one...", L"one..."},
      {4, L"three", L"one\ntwo\nthree\nfour"},  // all of it fits: nothing cut
      {9, L"three", L"one\ntwo\nthree\nfour"},
  };
  for (const auto& c : cases) {
    std::wstring wrapped = L"one\ntwo\nthree\nfour", line;
    TextWrap::cut(graphics, false, c.lines, graphics.measureString(c.widest, false).width, wrapped, line);
    EXPECT_EQ(wrapped, c.kept) << c.lines << " " << WideText::narrow(c.widest);
  }
}

}  // namespace
