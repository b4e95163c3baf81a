#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/Colour.h"
#include "text/TextEntry.h"
#include "text/TextGenerator.h"

// Every on-screen string as a list of entries, drawn in list order; the text generator that
// produces them; the debug output file.
class GameText {
 public:
  // Entries made at the start for texts added later, so that adding a text in play allocates
  // nothing: every named text and as many more.
  static constexpr size_t SPARE_ENTRIES = 2 * TextGenerator::MAX_NAMED_TEXTS;

  GameText();
  size_t addText(const std::wstring* text, int32_t x, int32_t y, int32_t width, int32_t height);
  size_t addColoredText(const std::wstring* text, int32_t x, int32_t y, int32_t width, int32_t height,
                        Colour colour);
  // A coloured text that keeps its alpha (it does not fade), in the normal or the large font.
  size_t addSteadyText(const std::wstring* text, int32_t x, int32_t y, int32_t width, int32_t height, Colour colour,
                       bool largeFont);
  TextEntry& getTextEntry(size_t index) { return *textToDraw.at(index); }
  size_t getNumberOfTextEntries() const { return textToDraw.size(); }
  void setTextColor(int64_t index, Colour colour);
  void setTextColorAndAlpha(int64_t index, Colour colour, int32_t alpha);
  void setTextGenerator(std::unique_ptr<TextGenerator> generator) { textGenerator = std::move(generator); }
  TextGenerator* getTextGenerator() { return textGenerator.get(); }
  // Opens the file anew (replacing an earlier one of that name); one line on stderr when it cannot
  // be written, and the debug output is lost.
  void initDebugFile(const std::string& fileName);
  // Writes the text unchanged; nothing is added.
  void writeDebugOutput(const std::string& text);

 private:
  std::vector<std::unique_ptr<TextEntry>> textToDraw;
  std::vector<std::unique_ptr<TextEntry>> spareEntries;  // handed out by addText, last first
  std::unique_ptr<TextGenerator> textGenerator;
  std::ofstream debugOutput;
};
