/*
 * Tests how game data text is read. Property lines are split into a PropertyMap, property and grid
 * files are loaded line by line, PropertyValues turns entries into text, numbers and flags, grid
 * lines become unsigned values, and TextFileReader hands out lines. The case tables pin down
 * behaviour at the edges: empty input, signs, overflow, CRLF line ends, missing files and bytes
 * above 0x7F.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/GameDataLoader.h"
#include "data/PropertyValues.h"
#include "data/TextFileReader.h"
#include "data/WideText.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"

namespace {

TEST(PropertyLine, SplitsAtTheFirstColonAndTrimsNothing) {
  struct Case {
    std::wstring line, key, value;
  };
  // Spaces are kept on both sides of the split. A line with no colon becomes both key and value,
  // so "KEY" gives KEY → KEY, and an empty line gives an empty key.
  const std::vector<Case> cases = {
      {L"TITLE:My Game", L"TITLE", L"My Game"}, {L"TITLE: My Game", L"TITLE", L" My Game"},
      {L"PATH:a:b", L"PATH", L"a:b"},           {L"KEY:", L"KEY", L""},
      {L"KEY", L"KEY", L"KEY"},                 {L"", L"", L""},
      {L" KEY :x", L" KEY ", L"x"},
  };
  for (const Case& c : cases) {
    PropertyMap properties;
    GameDataLoader::parsePropertyLine(c.line, properties);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties.begin()->first, c.key);
    EXPECT_EQ(properties.begin()->second, c.value);
  }
}

TEST(PropertyFile, LaterKeysWinAndAFinalLineBreakAddsOnlyAnEmptyEntry) {
  ScratchFolder scratch;
  // The line break at the very end leaves an empty last line, which is stored as key "" with an
  // empty value. That makes three entries, not two.
  const std::wstring path = scratch.write("props.txt", "A:1\r\nB:2\nA:3\n");
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, path);
  EXPECT_EQ(properties.size(), 3u);
  EXPECT_EQ(properties[L"A"], L"3");
  EXPECT_EQ(properties[L"B"], L"2");
  EXPECT_EQ(properties[L""], L"");
}

TEST(PropertyValues, MissingKeysAreEmptyAndRecorded) {
  PropertyMap properties;
  EXPECT_EQ(PropertyValues::text(properties, L"MISSING"), L"");
  // Asking for a missing key inserts it with an empty value, so the map changes.
  EXPECT_EQ(properties.count(L"MISSING"), 1u);
  EXPECT_EQ(PropertyValues::integer(properties, L"ALSO_MISSING"), 0);
  EXPECT_FALSE(PropertyValues::flag(properties, L"FLAG", L"true"));
}

TEST(PropertyValues, NumbersReadLikeStreamExtraction) {
  struct Case {
    std::wstring text;
    int32_t value;
  };
  // Leading spaces are skipped and anything after the digits is ignored. Text with no digits gives
  // 0, and values out of range are clamped to the int32_t limits.
  const std::vector<Case> cases = {{L"12", 12},     {L"12px", 12}, {L"  -7", -7}, {L"+5", 5},
                                   {L"", 0},        {L"abc", 0},   {L"-", 0},     {L"99999999999", 2147483647},
                                   {L"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(PropertyValues::parseInteger(c.text), c.value) << WideText::narrow(c.text);
  struct RealCase {
    std::wstring text;
    float value;
  };
  const std::vector<RealCase> reals = {{L" 2.5x", 2.5f},
                                       {L"none", 0.0f},
                                       {L"-2e3", -2000.0f},
                                       {L"0x10", 0.0f},  // extraction stops at the x
                                       {L"1e50", std::numeric_limits<float>::max()},
                                       {L"-1e50", std::numeric_limits<float>::lowest()},
                                       {L"inf", 0.0f}};
  for (const RealCase& c : reals) EXPECT_EQ(PropertyValues::parseReal(c.text), c.value) << WideText::narrow(c.text);
}

TEST(PropertyValues, WholeNumbersAreToldFromText) {
  struct Case {
    std::wstring text;
    bool integer;
    bool real;
  };
  // Here the whole text must be a number, apart from surrounding spaces, so "12px" fails. With
  // `true`, decimals and exponents are also accepted, including ".5" and "5.", but not "1e".
  const std::vector<Case> cases = {{L"12", true, true},    {L" -7 ", true, true},    {L"+5", true, true},
                                   {L"2.5", false, true},  {L"-2e3", false, true},   {L".5", false, true},
                                   {L"5.", false, true},   {L"12px", false, false},  {L"", false, false},
                                   {L"-", false, false},   {L".", false, false},     {L"1e", false, false},
                                   {L"inf", false, false}, {L"0x10", false, false},  {L"1 2", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PropertyValues::isNumber(c.text, false), c.integer) << WideText::narrow(c.text);
    EXPECT_EQ(PropertyValues::isNumber(c.text, true), c.real) << WideText::narrow(c.text);
  }
}

TEST(PropertyValues, FlagsCompareExactly) {
  // Flags compare exactly and are case-sensitive, so "TRUE" only matches "TRUE".
  PropertyMap properties{{L"A", L"true"}, {L"B", L"TRUE"}, {L"C", L"yes"}};
  EXPECT_TRUE(PropertyValues::flag(properties, L"A", L"true"));
  EXPECT_FALSE(PropertyValues::flag(properties, L"B", L"true"));
  EXPECT_FALSE(PropertyValues::flag(properties, L"C", L"true"));
  EXPECT_TRUE(PropertyValues::flag(properties, L"B", L"TRUE"));
}

TEST(GridScan, FollowsTheTwoCharacterCellRule) {
  struct Case {
    std::wstring line;
    std::vector<uint32_t> values;
  };
  // A cell holds at most two characters, so "123" gives 12 and 3. A space takes up one of those
  // places, so " 10" splits into " 1" and "0". Empty cells add nothing, and a cell with no digits
  // such as "x" adds 0.
  const std::vector<Case> cases = {
      {L"1,2,3", {1, 2, 3}}, {L"10,20,5", {10, 20, 5}}, {L"1,,2", {1, 2}}, {L"123", {12, 3}},
      {L"", {}},             {L"5, 6", {5, 6}},         {L"5 ,6", {5, 6}}, {L" 10", {1, 0}},
      {L"x", {0}},           {L"7,", {7}},              {L"+5", {5}},      {L"+5,+9", {5, 9}},
      {L"04,99,00", {4, 99, 0}},
      {L"-1", {4294967295u}},  // a minus wraps around, as extraction of an unsigned number does
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> values;
    GameDataLoader::scanGridLine(c.line, values);
    EXPECT_EQ(values, c.values) << WideText::narrow(c.line);
  }
}

TEST(GridFile, AppendsAllLinesAfterExistingValues) {
  ScratchFolder scratch;
  const std::wstring path = scratch.write("grid.txt", "1,2\r\n3,4\n");
  // The 9 already in the vector stays. Loading appends the file's values after it.
  std::vector<uint32_t> values{9};
  GameDataLoader::loadIntegerGrid(values, path);
  EXPECT_EQ(values, (std::vector<uint32_t>{9, 1, 2, 3, 4}));
}

// The file is scanned as bytes, each the wide character its line would hold.
TEST(GridFile, ReadsEachLineAsTheLineScanDoes) {
  const std::vector<std::string> lines = {"1,2,3", "123", "", "5 ,6", " 10", "\t7,\v8", "x", "7,", "+5,+9", "-1",
                                          "\xA0" "5,\x85" "6", "\xFF\xFE,9"};
  std::string file;
  std::vector<uint32_t> expected;
  for (const std::string& line : lines) {
    // The expected values come from each line without its CRLF, so loading must read the file's
    // lines exactly as scanGridLine reads each widened line.
    file += line + "\r\n";
    GameDataLoader::scanGridLine(WideText::widen(line), expected);
  }
  ScratchFolder scratch;
  std::vector<uint32_t> values;
  GameDataLoader::loadIntegerGrid(values, scratch.write("grid.txt", file));
  EXPECT_EQ(values, expected);
}

TEST(TextFileReader, HandsOutLinesThenEmptyStrings) {
  ScratchFolder scratch;
  const std::wstring path = scratch.write("three.txt", "a\nb\r\nc");
  TextFileReader reader;
  // Before openFile there are no lines.
  EXPECT_FALSE(reader.hasMoreLines());
  reader.openFile(path);
  EXPECT_EQ(reader.getNextLine(), L"a");
  EXPECT_EQ(reader.getNextLine(), L"b");
  EXPECT_TRUE(reader.hasMoreLines());
  EXPECT_EQ(reader.getNextLine(), L"c");
  EXPECT_FALSE(reader.hasMoreLines());
  EXPECT_EQ(reader.getNextLine(), L"");
  // Past the end, getNextLine returns the default it is given, which is empty when none is passed.
  EXPECT_EQ(reader.getNextLine(L"END"), L"END");
}

TEST(TextFileReader, EmptyFileHasOneEmptyLine) {
  ScratchFolder scratch;
  const std::wstring path = scratch.write("empty.txt", "");
  TextFileReader reader;
  reader.openFile(path);
  ASSERT_TRUE(reader.hasMoreLines());
  // An empty file still yields one empty line before hasMoreLines turns false.
  EXPECT_EQ(reader.getNextLine(), L"");
  EXPECT_FALSE(reader.hasMoreLines());
}

TEST(TextFileReader, BytesWidenWithoutDecoding) {
  ScratchFolder scratch;
  const std::wstring path = scratch.write("latin.txt", "caf\xE9");
  TextFileReader reader;
  reader.openFile(path);
  const std::wstring line = reader.getNextLine();
  ASSERT_EQ(line.size(), 4u);
  // A byte above 0x7F becomes the wide character with the same value; it is not decoded as UTF-8.
  EXPECT_EQ(static_cast<unsigned>(line[3]), 0xE9u);
}

TEST(TextFileReader, MissingFileYieldsNoLinesAndNamesTheFile) {
  DiagnosticsCapture diagnostics;
  TextFileReader reader;
  reader.openFile(L"/nonexistent/vexmoor/missing.txt");
  EXPECT_FALSE(reader.hasMoreLines());
  EXPECT_EQ(diagnostics.take(),
            std::vector<std::string>{"/nonexistent/vexmoor/missing.txt: cannot be read; using empty values"});

  // A folder is no file either.
  PropertyMap properties;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  GameDataLoader::loadProperties(properties, folder.wstring());
  EXPECT_TRUE(properties.empty());
  // A folder path leaves the map empty and logs the same "cannot be read" message as a missing
  // file.
  EXPECT_EQ(diagnostics.take(), std::vector<std::string>{folder.string() + ": cannot be read; using empty values"});
}

}  // namespace
