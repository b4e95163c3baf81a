#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Colour.h"

class GameText;

// Produces the game's texts, and keeps up to 256 named strings that any part of the game can
// create once by name and then move, recolour and change by name. The game text its entries live
// in is not owned: it owns the generator.
class TextGenerator {
 public:
  static constexpr int32_t MAX_NAMED_TEXTS = 256;

  explicit TextGenerator(GameText& text);
  virtual ~TextGenerator() = default;
  virtual void initText() = 0;
  virtual void updateText() = 0;
  virtual void advanceTextLines(const std::wstring& text, float value) = 0;

  // What the mouse is over in the running level, worked out by the sprite manager once a frame.
  struct MouseSelection {
    bool overPlayer = false;     // the player is under the cursor (and hides the bots there)
    int32_t botsUnderMouse = 0;  // when the player is not
    bool clicked = false;        // the left button went down this frame
    bool anySelected = false;    // a sprite has been clicked at some time
  };
  // Shows the selection in the game's texts; a game without such a readout shows nothing.
  virtual void showMouseSelection(const MouseSelection& selection);

  void addNamedText(const std::wstring& name, int32_t x, int32_t y, int32_t width, int32_t height);
  void placeNamedText(const std::wstring& name, int32_t x, int32_t y);
  void setNamedTextContent(const std::wstring& name, const std::wstring& text);
  void setNamedTextLine(const std::wstring& name, const std::wstring& text, Colour colour);
  void setNamedTextSmall(const std::wstring& name, const std::wstring& text, Colour colour, int32_t alpha);
  void setNamedText(const std::wstring& name, const std::wstring& text, Colour colour, int32_t alpha);
  // The current string of a name; empty for a name never created.
  const std::wstring& getNamedText(const std::wstring& name) const;
  bool hasNamedText(const std::wstring& name) const { return slotOf(name) >= 0; }
  // The game text entry that shows a name, or -1.
  int64_t getNamedTextEntry(const std::wstring& name) const;

 protected:
  GameText& gameText;

 private:
  // Sets the entry's font and a rectangle of the given size per character on one line.
  void shapeEntry(size_t entry, const std::wstring& text, int32_t pixelsPerCharacter,
                  int32_t height, bool largeFont);

  // The slot holding the name, or -1.
  int32_t slotOf(const std::wstring& name) const;
  size_t entryOf(int32_t slot) const { return entries[static_cast<size_t>(slot)]; }

  // Slot by slot: a name, its string and the game text entry that shows it. Room for a name and
  // a line of text is taken in every slot at the start, so naming a text in play allocates nothing.
  std::array<std::wstring, MAX_NAMED_TEXTS> names;
  std::array<std::wstring, MAX_NAMED_TEXTS> namedTexts;
  std::array<size_t, MAX_NAMED_TEXTS> entries{};
  int32_t namedTextCount = 0;
};
