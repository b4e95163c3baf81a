/*
 * Owns every on-screen text entry and the debug output file. Entries are allocated up front and
 * handed out from a spare stack, and each add returns the entry's index in the draw list. The
 * colour setters and TextGenerator find entries by that index. Entries are only appended here, so
 * an index stays valid once returned.
 */
#include "text/GameText.h"

#include <algorithm>

#include "data/Log.h"

namespace {
int32_t clampColor(int32_t value) { return std::clamp(value, 0, 255); }

bool openAnew(std::ofstream& file, const std::string& fileName) {
  file.clear();
  file.open(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
  return file.is_open();
}
}  // namespace

GameText::GameText() {
  textToDraw.reserve(SPARE_ENTRIES);
  spareEntries.reserve(SPARE_ENTRIES);
  // Filling the spares here moves all entry allocation to startup, up to SPARE_ENTRIES adds.
  for (size_t i = 0; i < SPARE_ENTRIES; ++i) spareEntries.push_back(std::make_unique<TextEntry>());
}

size_t GameText::addText(const std::wstring* text, int32_t x, int32_t y, int32_t width, int32_t height) {
  std::unique_ptr<TextEntry> entry;
  if (spareEntries.empty()) {
    entry = std::make_unique<TextEntry>();
  } else {
    // Once the spares run out, adds still work but allocate.
    entry = std::move(spareEntries.back());
    spareEntries.pop_back();
  }
  entry->text = text;
  entry->x = x;
  entry->y = y;
  entry->width = width;
  entry->height = height;
  textToDraw.push_back(std::move(entry));
  // The new entry's index is its place in draw order, counted from 0.
  return textToDraw.size() - 1;
}

size_t GameText::addColoredText(const std::wstring* text, int32_t x, int32_t y, int32_t width,
                                int32_t height, Colour colour) {
  const size_t index = addText(text, x, y, width, height);
  textToDraw[index]->colour = colour;
  return index;
}

size_t GameText::addSteadyText(const std::wstring* text, int32_t x, int32_t y, int32_t width, int32_t height,
                               Colour colour, bool largeFont) {
  const size_t index = addColoredText(text, x, y, width, height, colour);
  textToDraw[index]->fading = false;
  textToDraw[index]->largeFont = largeFont;
  return index;
}

void GameText::setTextColor(int64_t index, Colour colour) {
  if (index < 0 || static_cast<size_t>(index) >= textToDraw.size()) return;
  // Each channel is clamped to 0..255, so FONT_COLOR's 300s cannot be set through this call; they
  // would become 255. addColoredText stores its colour unclamped.
  textToDraw[static_cast<size_t>(index)]->colour = {clampColor(colour.red), clampColor(colour.green), clampColor(colour.blue)};
}

void GameText::setTextColorAndAlpha(int64_t index, Colour colour, int32_t alpha) {
  if (index < 0 || static_cast<size_t>(index) >= textToDraw.size()) return;
  // The bounds were checked above because the alpha write indexes the vector directly.
  setTextColor(index, colour);
  textToDraw[static_cast<size_t>(index)]->alpha = clampColor(alpha);
}

void GameText::initDebugFile(const std::string& fileName) {
  if (debugOutput.is_open()) debugOutput.close();
  // The stream is cleared before opening so a failed earlier open does not leave its error flags
  // set.
  if (!openAnew(debugOutput, fileName)) Log::problem(fileName, "cannot be written; debug output is lost");
}

void GameText::writeDebugOutput(const std::string& text) {
  if (!debugOutput.is_open()) return;
  debugOutput << text;
  // Flushing after each write puts the text in the file at once, at the cost of a write per call.
  debugOutput.flush();
}
