#pragma once

#include <string>

#include "game/hud/Dialog.h"
#include "text/TextGenerator.h"

// The heads-up display (helper bots left and ammunition) and the dialog.
class VexmoorTextGenerator : public TextGenerator {
 public:
  void initText(Game& game) override;
  void updateText(Game& game) override;
  void advanceTextLines(Game& game, const std::wstring& text, float value) override;
  // The sprite readout in the screen's top-right corner, created at the first selection.
  void showMouseSelection(Game& game, const MouseSelection& selection) override;

  static inline const std::wstring MOUSE_TEXT_NAME = L"SpriteManagerCalcMouse";

  const std::wstring& getBotsText() const { return botsText; }
  const std::wstring& getAmmoText() const { return ammoText; }
  // The game text entries of the two lines; valid once the text is initialised.
  size_t getBotsEntry() const { return botsEntry; }
  size_t getAmmoEntry() const { return ammoEntry; }
  Dialog& getDialog() { return dialog; }
  // The dialog of the game's text generator; null while another generator, or none, is installed.
  static Dialog* dialogOf(Game& game);
  // A short white message above the player, when the game's generator is installed.
  static void tellPlayer(Game& game, const std::wstring& text);

 private:
  std::wstring botsText;
  std::wstring ammoText;
  size_t botsEntry = 0;
  size_t ammoEntry = 0;
  Dialog dialog;
};
