#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Colour.h"
#include "data/TextFileReader.h"

class PlayContext;
class AnimatedSprite;
class TextGenerator;

// Speech on the screen through named texts: a four-line chat box near the top of the screen fed
// in turn from a file of chat lines, a message above the player and a message above any other
// sprite. Every line fades out on its own, so nothing ever removes them.
class Dialog {
 public:
  // Returned by the reader once its lines are used up; no chat line is expected to contain it.
  static const std::wstring END_MARKER;
  static constexpr int32_t BOX_LINES = 4;
  // The named texts of the messages above the player and above another sprite.
  static inline const std::wstring PLAYER_DIALOG = L"playerDialog";
  static inline const std::wstring SPRITE_DIALOG = L"spriteDialog";
  static constexpr int32_t BOX_LINE_HEIGHT = 20;  // pixels between the box's lines

  // Reads the chat file: its first line is skipped, every further line is one chat line. A
  // missing file leaves no chat lines, so nothing is ever said.
  void loadChatLines(PlayContext& play, const std::wstring& fileName);
  // Creates the box's named texts "dialog0" (top) to "dialog3" (bottom), empty.
  void createDialogBox(PlayContext& play);
  // Scrolls the box up by one line and puts the text in the bottom line.
  void addDialogLine(PlayContext& play, const std::wstring& text);
  // Adds the next chat line to the box, starting again from the first after the last.
  void sayNextChatLine(PlayContext& play);
  // A message 120 pixels left of and 50 above the player's position on the screen (the view's
  // middle while no level runs).
  void showPlayerDialog(PlayContext& play, const std::wstring& text, Colour colour, int32_t alpha);
  // A message above the sprite, centred roughly on it by the text's length.
  void showSpriteDialog(PlayContext& play, const AnimatedSprite& sprite, const std::wstring& text, Colour colour,
                        int32_t alpha);

  const std::vector<std::wstring>& getChatLines() const { return chatLines; }
  const std::wstring& getBoxLine(size_t line) const { return boxLines.at(line); }

 private:
  static const std::wstring& boxLineName(int32_t line);
  // Places the named text at the screen point (computed in double, truncated toward zero) and
  // shows the text in the normal font there.
  static void showMessage(PlayContext& play, const std::wstring& name, double x, double y, const std::wstring& text,
                          Colour colour, int32_t alpha);
  // Moves a message shown at its place as designed to where all of it can be read: inside the
  // screen and clear of the heads-up display.
  static void keepInSight(PlayContext& play, TextGenerator& generator, const std::wstring& name);

  bool linesLoaded = false;
  bool boxCreated = false;
  std::vector<std::wstring> chatLines;
  uint32_t nextChatLine = 0;
  int32_t boxX = 300;  // screen pixels
  int32_t boxY = 33;
  std::array<std::wstring, BOX_LINES> boxLines;
  TextFileReader chatFile;
};
