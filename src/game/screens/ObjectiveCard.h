#pragma once

#include <cstdint>
#include <string>

#include "game/save/KeyBindings.h"

class PlayContext;
class GameGraphics;
class SettingsFile;
class LevelBriefing;
struct OverlayImage;

// The words of the objective screen, written at run time over the plain card image the level's
// script names: the level's name and the objective's number in amber, the objective's text (its
// OBJECTIVE_n) wrapped to the card in the large font, or in the normal one when the large needs
// more lines than the card has room for, and "Press Tab to continue" centred at the foot, every
// key named as it is bound now. An objective without a text shows its image alone. The texts are
// written again only when the card, its words or the bindings change, so the renderer keeps
// their textures. The game and the settings are not owned and outlive the card.
class ObjectiveCard {
 public:
  // Game pixels from the card's top-left corner.
  static constexpr int32_t MARGIN = 32;         // left and right of every line
  static constexpr int32_t HEADING_TOP = 22;
  static constexpr int32_t WORDS_TOP = 62;
  static constexpr int32_t PROMPT_BOTTOM = 20;  // from the card's bottom edge to the prompt's
  static constexpr int32_t PROMPT_GAP = 12;     // at least this between the words and the prompt

  // The loader (the level's objectives) is not owned and outlives the card.
  ObjectiveCard(PlayContext& play, const SettingsFile& settings, LevelBriefing& loader);

  // Once a frame, before drawing: the words show while the objective screen does.
  void update();

 private:
  // The objective's text the card shows now; none when no card with words is shown.
  const std::wstring* shownSource() const;
  void write(const std::wstring& source);
  void writeHeading(GameGraphics& graphics, const OverlayImage& card);
  void writeWords(GameGraphics& graphics, const OverlayImage& card, const std::wstring& source);
  void writePrompt(GameGraphics& graphics, const OverlayImage& card);

  PlayContext& play;
  const SettingsFile& settings;
  LevelBriefing& loader;
  size_t headingEntry = 0;
  size_t wordsEntry = 0;
  size_t promptEntry = 0;
  std::wstring headingText;
  std::wstring wordsText;
  std::wstring promptText;
  // What the texts were written from: nothing shown, or this objective of this level with these keys.
  bool written = false;
  std::wstring writtenSource;
  std::wstring writtenLevel;
  int32_t writtenNumber = 0;
  KeyBindings writtenKeys;
  std::wstring expanded;  // kept for its storage: the words with their keys named, and a line
  std::wstring line;
};
