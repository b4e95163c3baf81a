#include "game/hud/VexmoorTextGenerator.h"

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/bots/BotFactory.h"
#include "graphics/GameGraphics.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"

namespace {
// Made once: the readout is set every frame.
const std::wstring MOUSE_OVER_PLAYER = L"Mouse Over Player";
const std::wstring CLICKED_PLAYER = L"Clicked Player";
const std::wstring MOUSE_OVER_BOT = L"Mouse Over Bot";
const std::wstring NO_SELECTION = L"No Selection";
const std::wstring NO_MOUSE_OVER = L"No Mouse Over";
const std::wstring CLICKED_PLAYER_LINE = L"clicked player";
const std::wstring CLICKED_BOT_LINE = L"clicked bot";

// The readout's text: with nothing under the cursor, that; with nothing ever selected, that;
// otherwise what is under the cursor, the player once clicked.
const std::wstring& readout(const TextGenerator::MouseSelection& selection) {
  if (!selection.overPlayer && selection.botsUnderMouse == 0) return NO_MOUSE_OVER;
  if (!selection.anySelected) return NO_SELECTION;
  if (!selection.overPlayer) return MOUSE_OVER_BOT;
  return selection.clicked ? CLICKED_PLAYER : MOUSE_OVER_PLAYER;
}
}  // namespace

void VexmoorTextGenerator::initText(Game& game) {
  GameText* text = game.getText();
  botsEntry = text->addColoredText(&botsText, 50, 60, 200, 20, 128, 255, 128);
  text->getTextEntry(botsEntry).fading = false;
  ammoEntry = text->addColoredText(&ammoText, 50, 75, game.getGraphics()->getScreenWidth(),
                                   game.getGraphics()->getScreenHeight(), 255, 255, 128);
  text->getTextEntry(ammoEntry).fading = false;
}

void VexmoorTextGenerator::updateText(Game& game) {
  botsText.clear();
  ammoText.clear();
  GameStateManager& states = *game.getStateManager();
  // The sprite readout belongs to the level on screen; it must not linger over the menus.
  if (!states.isLevelLoaded()) setNamedTextContent(game, MOUSE_TEXT_NAME, botsText);
  if (states.getCurrentState() != GS_GAME_IN_PROGRESS) return;
  // Built in place: the strings keep their capacity, so a frame allocates nothing.
  botsText += L"Bots: ";
  WideText::appendNumber(botsText, static_cast<int64_t>(getBotFactory(game).helperPoolSize()));
  const SpriteProperties& player = states.getSpriteManager()->getPlayer().getProperties();
  ammoText += L"Ammo: ";
  WideText::appendNumber(ammoText, player.ammoInClip);
  ammoText += L'/';
  WideText::appendNumber(ammoText, player.ammoReserve);
}

// No text of this game shows these lines: a click on a sprite only changes the readout.
void VexmoorTextGenerator::advanceTextLines(Game&, const std::wstring&, float) {}

void VexmoorTextGenerator::showMouseSelection(Game& game, const MouseSelection& selection) {
  addNamedText(game, MOUSE_TEXT_NAME, game.getGraphics()->getScreenWidth() - 300, 0, 300, 50);
  setNamedTextContent(game, MOUSE_TEXT_NAME, readout(selection));
  if (!selection.clicked) return;
  if (selection.overPlayer) {
    advanceTextLines(game, CLICKED_PLAYER_LINE, 0.0f);
    return;
  }
  for (int32_t bot = 0; bot < selection.botsUnderMouse; ++bot) advanceTextLines(game, CLICKED_BOT_LINE, 0.0f);
}

Dialog* VexmoorTextGenerator::dialogOf(Game& game) {
  auto* generator = dynamic_cast<VexmoorTextGenerator*>(game.getText()->getTextGenerator());
  return generator ? &generator->dialog : nullptr;
}

void VexmoorTextGenerator::tellPlayer(Game& game, const std::wstring& text) {
  if (Dialog* dialog = dialogOf(game)) dialog->showPlayerDialog(game, text, 255, 255, 255, 255);
}
