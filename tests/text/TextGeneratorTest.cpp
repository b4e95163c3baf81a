/*
 * Tests the base TextGenerator's named-text operations against a GameText, then GameText's own
 * colour setters and debug file. PlainGenerator leaves the three hooks empty, so only the base
 * behaviour runs. The fixture binds the generator to its text store, and entryOf finds a name's
 * entry by the index that getNamedTextEntry returns. Sizes follow the character count, and setters
 * clamp colour and alpha, while addColoredText keeps raw values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"

namespace {

// The named-text operations are the base's; the game's generator adds only the HUD.
class PlainGenerator : public TextGenerator {
 public:
  using TextGenerator::TextGenerator;
  // The hooks add no entries, so each test's entry counts come only from the named-text calls it
  // makes.
  void initText() override {}
  void updateText() override {}
  void advanceTextLines(const std::wstring&, float) override {}
};

class TextGeneratorTest : public ::testing::Test {
 protected:
  TextEntry& entryOf(const std::wstring& name) {
    return text.getTextEntry(static_cast<size_t>(generator.getNamedTextEntry(name)));
  }

  GameText text;
  // Declared after text so that the store is built first; the generator is constructed on it.
  PlainGenerator generator{text};
};

TEST_F(TextGeneratorTest, PlaceCreatesA600By25EntryOnceThenOnlyMoves) {
  generator.placeNamedText(L"hp", 23, 23);
  EXPECT_EQ(text.getNumberOfTextEntries(), 1u);
  TextEntry& entry = entryOf(L"hp");
  EXPECT_EQ(entry.width, 600);
  EXPECT_EQ(entry.height, 25);
  EXPECT_EQ(entry.colour, TextEntry::FONT_COLOR);
  EXPECT_EQ(entry.alpha, 255);
  EXPECT_TRUE(entry.fading);
  generator.placeNamedText(L"hp", 5, 6);
  EXPECT_EQ(text.getNumberOfTextEntries(), 1u);
  EXPECT_EQ(entry.x, 5);
  EXPECT_EQ(entry.y, 6);
  EXPECT_EQ(entry.width, 600);
  // The entry shows the name's string: a change of content is seen through the entry.
  generator.setNamedTextContent(L"hp", L"HP: 3");
  EXPECT_EQ(*entry.text, L"HP: 3");
}

TEST_F(TextGeneratorTest, SettersShapeTheRectangleFromTheCharacterCount) {
  generator.addNamedText(L"t", 0, 0, 1, 1);
  // Large font: 7 characters at 20 pixels each give 140 wide, with a height of 30.
  generator.setNamedText(L"t", L"1234567", {10, 20, 30}, 40);
  TextEntry& entry = entryOf(L"t");
  EXPECT_EQ(entry.width, 140);
  EXPECT_EQ(entry.height, 30);
  EXPECT_TRUE(entry.largeFont);
  EXPECT_EQ(entry.alpha, 40);
  // Small font: 5 characters at 16 pixels each give 80 wide, with a height of 20.
  generator.setNamedTextSmall(L"t", L"12345", {300, -4, 30}, 999);
  EXPECT_EQ(entry.width, 80);
  EXPECT_EQ(entry.height, 20);
  EXPECT_FALSE(entry.largeFont);
  // Colours and alpha from the setters are clamped into 0..255.
  EXPECT_EQ(entry.colour.red, 255);
  EXPECT_EQ(entry.colour.green, 0);
  EXPECT_EQ(entry.alpha, 255);
  EXPECT_EQ(generator.getNamedText(L"t"), L"12345");
}

TEST_F(TextGeneratorTest, LineRestartsFadingOnlyWhenTheTextChanges) {
  generator.addNamedText(L"warn", 0, 0, 1, 1);
  generator.setNamedTextLine(L"warn", L"Reload!", {200, 0, 0});
  TextEntry& entry = entryOf(L"warn");
  // Set by hand so that the next call shows whether it restarts the fade.
  entry.alpha = 100;  // as if it had been fading for a while
  // Same text with a new colour: the colour changes but the alpha stays at 100.
  generator.setNamedTextLine(L"warn", L"Reload!", {0, 200, 0});
  EXPECT_EQ(entry.alpha, 100);
  EXPECT_EQ(entry.colour.green, 200);
  generator.setNamedTextLine(L"warn", L"Empty!", {0, 0, 200});
  EXPECT_EQ(entry.alpha, 255);
  EXPECT_EQ(entry.colour.blue, 200);
  // "Empty!" is 6 characters in the small font, so 6 × 16 = 96.
  EXPECT_EQ(entry.width, 16 * 6);
  EXPECT_EQ(entry.height, 20);
}

TEST_F(TextGeneratorTest, At256NamesFurtherNamesAreNotCreatedAndTheirSettersDoNothing) {
  // MAX_NAMED_TEXTS names fill the table; the count check below expects 256 entries.
  for (int i = 0; i < TextGenerator::MAX_NAMED_TEXTS; ++i) generator.addNamedText(std::to_wstring(i), 0, 0, 1, 1);
  generator.placeNamedText(L"extra", 1, 1);
  generator.setNamedText(L"extra", L"x", {1, 1, 1}, 1);
  // Setting content on a name that was never created does nothing.
  generator.setNamedTextContent(L"unknown", L"x");
  EXPECT_FALSE(generator.hasNamedText(L"extra"));
  EXPECT_EQ(generator.getNamedTextEntry(L"extra"), -1);
  EXPECT_EQ(text.getNumberOfTextEntries(), 256u);
  // Earlier names keep their own strings.
  generator.setNamedTextContent(L"0", L"first");
  generator.setNamedTextContent(L"255", L"last");
  EXPECT_EQ(*entryOf(L"0").text, L"first");
  EXPECT_EQ(*entryOf(L"255").text, L"last");
}

TEST(GameTextTest, ColouredTextKeepsItsValuesAndSettersIgnoreBadIndexes) {
  GameText text;
  const std::wstring line = L"x";
  // Unlike the named setters, addColoredText stores out-of-range colour values as given.
  const size_t index = text.addColoredText(&line, 1, 2, 3, 4, {300, -1, 999});
  EXPECT_EQ(text.getTextEntry(index).colour.green, -1);
  EXPECT_EQ(text.getTextEntry(index).colour.blue, 999);
  // Index -1 and index 1 lie outside the single entry, so both calls are ignored and red keeps
  // 300.
  text.setTextColor(-1, {0, 0, 0});
  text.setTextColorAndAlpha(1, {0, 0, 0}, 0);
  EXPECT_EQ(text.getTextEntry(index).colour.red, 300);
  EXPECT_THROW(text.getTextEntry(1), std::out_of_range);
}

TEST(GameTextTest, DebugFileIsCreatedAnewAndTakesTextUnchanged) {
  ScratchFolder scratch;
  // Stale content is written first so the test can show that the file is created anew and not
  // appended to.
  scratch.write("DebugOutput.txt", "from an earlier run");
  const std::string path = scratch.path("DebugOutput.txt");
  {
    GameText text;
    text.initDebugFile(path);
    text.writeDebugOutput("SUCCEEDED");
    // The text's leading newline is the only separator; each write is taken verbatim.
    text.writeDebugOutput("\nspriteHandler->Draw: FAILED");
  }
  std::ifstream file(path);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "SUCCEEDED\nspriteHandler->Draw: FAILED");
}

// A place that cannot be written (a folder that is a plain file, which even root cannot write
// into) loses the debug output with one line; nothing else changes.
TEST(GameTextTest, AnUnwritableDebugFileIsOneLineAndTheOutputIsLost) {
  ScratchFolder scratch;
  scratch.write("plain-file", "not a folder");
  DiagnosticsCapture diagnostics;
  GameText text;
  // The file would go under a path whose parent is a regular file, so it cannot be created.
  text.initDebugFile(scratch.path("plain-file") + "/DebugOutput.txt");
  text.writeDebugOutput("SUCCEEDED");
  EXPECT_TRUE(diagnostics.reported({"DebugOutput.txt: cannot be written; debug output is lost"}));
  // The plain file itself is left as it was.
  EXPECT_EQ(ScratchFolder::contentOf(scratch.path("plain-file")), "not a folder");
}

}  // namespace
