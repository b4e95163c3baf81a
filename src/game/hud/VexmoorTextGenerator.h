#pragma once

#include <string>

#include "app/PlayEventListener.h"
#include "game/hud/Dialog.h"
#include "text/TextGenerator.h"

class BotFactory;
class PlayContext;

// The heads-up display (helper bots left and ammunition), the difficulty on the pause screen and
// the dialog. It hears play: a dying
// wandering bot shouts and the chat box scrolls on; a shot on an empty clip with rounds in reserve
// asks for a reload. The game and the pools it reads are not owned and outlive it.
class VexmoorTextGenerator : public TextGenerator, public PlayEventListener {
 public:
  static constexpr int32_t SHOUT_ALPHA = 255;
  static inline const std::wstring RELOAD_NOW = L"RELOAD!!!";
  // Said when the player's invincibility is switched, or lost with a new level.
  static inline const std::wstring INVINCIBLE = L"Invincible";
  static inline const std::wstring VULNERABLE = L"Vulnerable";

  // Hears the game's play events while it lives.
  VexmoorTextGenerator(PlayContext& play, BotFactory& bots);
  ~VexmoorTextGenerator() override;
  VexmoorTextGenerator(const VexmoorTextGenerator&) = delete;
  VexmoorTextGenerator& operator=(const VexmoorTextGenerator&) = delete;

  void initText() override;
  void updateText() override;
  void advanceTextLines(const std::wstring& text, float value) override;
  // The sprite readout in the screen's top-right corner, created at the first selection.
  void showMouseSelection(const MouseSelection& selection) override;
  void onPlayEvent(const PlayEvent& event) override;

  static inline const std::wstring MOUSE_TEXT_NAME = L"SpriteManagerCalcMouse";

  const std::wstring& getBotsText() const { return botsText; }
  const std::wstring& getAmmoText() const { return ammoText; }
  // "Difficulty: Easy" on the pause screen: the running level's.
  const std::wstring& getDifficultyText() const { return difficultyText; }
  // The game text entries of the two lines; valid once the text is initialised.
  size_t getBotsEntry() const { return botsEntry; }
  size_t getAmmoEntry() const { return ammoEntry; }
  Dialog& getDialog() { return dialog; }
  // The dialog of the game's text generator; null while another generator, or none, is installed.
  static Dialog* dialogOf(PlayContext& play);
  // A short white message above the player, when the game's generator is installed.
  static void tellPlayer(PlayContext& play, const std::wstring& text);

 private:
  PlayContext& play;
  BotFactory& bots;
  static constexpr size_t TEXT_ROOM = 48;  // characters
  std::wstring botsText;
  std::wstring ammoText;
  std::wstring difficultyText;
  size_t botsEntry = 0;
  size_t ammoEntry = 0;
  Dialog dialog;
};
