/*
 * Shows speech through the text generator's named texts. Chat lines are read once from a file into
 * memory, and each sayNextChatLine hands the next one to addDialogLine, which scrolls the
 * four-line box and first makes the box when none exists. Messages over the player or another
 * sprite are placed relative to the viewport. keepInSight then pulls them onto the screen and
 * below the heads-up display.
 */
#include "game/hud/Dialog.h"

#include <algorithm>

#include "app/PlayContext.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/hud/Palette.h"
#include "game/hud/PlayOverlay.h"
#include "graphics/GameGraphics.h"
#include "world/Level.h"
#include "graphics/Viewport.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "text/TextGenerator.h"

const std::wstring Dialog::END_MARKER = L"9f3c51e07a2b48d6c1e5f0a97b3d2c6e8a41f5b09c7d3e2a6b8f1c4d0e9a5b7c";

void Dialog::loadChatLines(PlayContext& play, const std::wstring& fileName) {
  chatFile.openFile(fileName);
  createDialogBox(play);
  chatFile.getNextLine(END_MARKER);
  // A character is at least a pixel wide: no more of a line than the screen has pixels across
  // can ever show, and composing more would only cost time and memory.
  const GameGraphics* graphics = play.getGraphics();
  // With no graphics, room is npos, so no line is ever cut. A zero or negative width still leaves
  // room for one character.
  const size_t room = graphics ? static_cast<size_t>(std::max(graphics->getScreenWidth(), 1)) : std::wstring::npos;
  bool cutReported = false;
  while (chatFile.hasMoreLines()) {
    chatLines.push_back(chatFile.getNextLine(END_MARKER));
    if (chatLines.back().size() <= room) continue;
    if (!cutReported) {
      // This is reported once per file, with the file's line number. The first chat line is the
      // file's second, so after it is pushed size() is 1 and the report says 2.
      Log::problem(WideText::narrow(fileName), "chat line " + std::to_string(chatLines.size() + 1) + " is " +
                                                   std::to_string(chatLines.back().size()) + " characters; cut to the " +
                                                   std::to_string(room) + " that can show");
      cutReported = true;
    }
    chatLines.back().resize(room);
  }
  chatFile.closeFile();
  // This is set even when the file gave no lines, so sayNextChatLine then returns on the empty
  // list instead.
  linesLoaded = true;
}

// Made once, so that saying a line builds no name.
const std::wstring& Dialog::boxLineName(int32_t line) {
  static const std::array<std::wstring, BOX_LINES> names = [] {
    std::array<std::wstring, BOX_LINES> made;
    for (int32_t i = 0; i < BOX_LINES; ++i) made[static_cast<size_t>(i)] = L"dialog" + std::to_wstring(i);
    return made;
  }();
  // at() throws for a line outside 0 to BOX_LINES - 1.
  return names.at(static_cast<size_t>(line));
}

void Dialog::createDialogBox(PlayContext& play) {
  TextGenerator* generator = play.getText()->getTextGenerator();
  // Without a generator the box stays uncreated, so the next call that says a line tries again.
  if (!generator) return;
  for (int32_t line = 0; line < BOX_LINES; ++line) {
    boxLines[line].clear();
    generator->placeNamedText(boxLineName(line), boxX, boxY + BOX_LINE_HEIGHT * line);
  }
  boxCreated = true;
}

void Dialog::addDialogLine(PlayContext& play, const std::wstring& text) {
  if (!boxCreated) createDialogBox(play);
  TextGenerator* generator = play.getText()->getTextGenerator();
  if (!generator) return;
  // A line that moved up changed, so it lights up again; one that stayed keeps fading.
  for (int32_t line = 0; line < BOX_LINES; ++line) {
    // Each line takes the one below it and the bottom gets the text: "a b c d" with "e" becomes "b
    // c d e".
    boxLines[line] = line + 1 < BOX_LINES ? boxLines[line + 1] : text;
    generator->setNamedTextLine(boxLineName(line), boxLines[line], Palette::CHAT_RED);
  }
}

void Dialog::sayNextChatLine(PlayContext& play) {
  if (!linesLoaded) return;
  if (!boxCreated) createDialogBox(play);
  if (chatLines.empty()) return;
  // The index wraps round: with three lines, the call after the third resets it to 0.
  if (nextChatLine == chatLines.size()) nextChatLine = 0;
  const std::wstring& line = chatLines[nextChatLine];
  // A line equal to the end marker is not said and the index stays on it, so later calls stop
  // there too.
  if (line == END_MARKER) return;
  addDialogLine(play, line);
  ++nextChatLine;
}

void Dialog::showPlayerDialog(PlayContext& play, const std::wstring& text, Colour colour, int32_t alpha) {
  const Viewport& viewport = play.getViewport();
  // With no level (a menu), where the player would stand: the middle of the view.
  double x = viewport.getViewportWidth() / 2.0;
  double y = viewport.getViewportHeight() / 2.0;
  if (const Level* level = play.getLevel()) {
    const SpriteProperties& player = level->getSprites().getPlayer().getProperties();
    x = static_cast<double>(player.x) - viewport.getViewportX();
    y = static_cast<double>(player.y) - viewport.getViewportY();
  }
  showMessage(play, PLAYER_DIALOG, x - 120, y - 50, text, colour, alpha);
}

void Dialog::showSpriteDialog(PlayContext& play, const AnimatedSprite& sprite, const std::wstring& text, Colour colour,
                              int32_t alpha) {
  const SpriteProperties& properties = sprite.getProperties();
  const Viewport& viewport = play.getViewport();
  // The text is shifted left 3 pixels per character and 30 pixels up. A 10-character text starts
  // 30 pixels left of the sprite's corner.
  showMessage(play, SPRITE_DIALOG,
              static_cast<double>(properties.x) - viewport.getViewportX() - 3.0 * static_cast<double>(text.size()),
              static_cast<double>(properties.y) - viewport.getViewportY() - 30, text, colour, alpha);
}

void Dialog::showMessage(PlayContext& play, const std::wstring& name, double x, double y, const std::wstring& text,
                         Colour colour, int32_t alpha) {
  TextGenerator* generator = play.getText()->getTextGenerator();
  if (!generator) return;
  generator->placeNamedText(name, static_cast<int32_t>(x), static_cast<int32_t>(y));
  generator->setNamedTextSmall(name, text, colour, alpha);
  keepInSight(play, *generator, name);
}

void Dialog::keepInSight(PlayContext& play, TextGenerator& generator, const std::wstring& name) {
  GameGraphics* graphics = play.getGraphics();
  const int64_t index = generator.getNamedTextEntry(name);
  if (!graphics || index < 0) return;
  const TextEntry& entry = play.getText()->getTextEntry(static_cast<size_t>(index));
  const GameGraphics::TextSize size = graphics->measureText(entry);
  // The upper bound never drops below 0, as clamp needs, so a text wider than the screen sits at
  // 0. On an 800-pixel screen a 100-wide text at 750 moves to 700.
  const int32_t x = std::clamp(entry.x, 0, std::max(0, graphics->getScreenWidth() - size.width));
  int32_t y = std::clamp(entry.y, 0, std::max(0, graphics->getScreenHeight() - size.height));
  // Under the display's lines it could not be read: just below them instead.
  const ScreenArea display = PlayOverlay::hudBackdrop(play);
  if (display.overlaps({x, y, x + size.width, y + size.height})) y = display.bottom;
  generator.placeNamedText(name, x, y);
}
