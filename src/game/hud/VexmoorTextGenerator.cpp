#include "game/hud/VexmoorTextGenerator.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/WideText.h"
#include "game/bots/BotFactory.h"
#include "game/bots/RandomFloatingBot.h"
#include "game/hud/Palette.h"
#include "game/save/Settings.h"
#include "graphics/GameGraphics.h"
#include "sprites/SpriteKind.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

namespace {
// Made once: the readout is set every frame.
const std::wstring MOUSE_OVER_PLAYER = L"Mouse Over Player";
const std::wstring CLICKED_PLAYER = L"Clicked Player";
const std::wstring MOUSE_OVER_BOT = L"Mouse Over Bot";
const std::wstring NO_SELECTION = L"No Selection";
const std::wstring NO_MOUSE_OVER = L"No Mouse Over";
const std::wstring CLICKED_PLAYER_LINE = L"clicked player";
const std::wstring CLICKED_BOT_LINE = L"clicked bot";
const std::wstring DIFFICULTY_LABELS[Settings::DIFFICULTIES] = {L"Easy", L"Normal", L"Hard"};
constexpr int32_t DIFFICULTY_X = 400;  // game pixels: under the pause screen's Quit button
constexpr int32_t DIFFICULTY_Y = 502;

// The readout's text: with nothing under the cursor, that; with nothing ever selected, that;
// otherwise what is under the cursor, the player once clicked.
const std::wstring& readout(const TextGenerator::MouseSelection& selection) {
  if (!selection.overPlayer && selection.botsUnderMouse == 0) return NO_MOUSE_OVER;
  if (!selection.anySelected) return NO_SELECTION;
  if (!selection.overPlayer) return MOUSE_OVER_BOT;
  return selection.clicked ? CLICKED_PLAYER : MOUSE_OVER_PLAYER;
}
}  // namespace

VexmoorTextGenerator::VexmoorTextGenerator(PlayContext& playing, BotFactory& pools)
    : TextGenerator(*playing.getText()), play(playing), bots(pools) {
  // Rebuilt in place every frame: with room for any count, a frame allocates nothing.
  botsText.reserve(TEXT_ROOM);
  ammoText.reserve(TEXT_ROOM);
  play.getEvents().addListener(*this);
}

VexmoorTextGenerator::~VexmoorTextGenerator() { play.getEvents().removeListener(*this); }

void VexmoorTextGenerator::initText() {
  botsEntry = gameText.addColoredText(&botsText, 50, 60, 200, 20, Palette::BOTS_GREEN);
  gameText.getTextEntry(botsEntry).fading = false;
  ammoEntry = gameText.addColoredText(&ammoText, 50, 75, play.getGraphics()->getScreenWidth(),
                                      play.getGraphics()->getScreenHeight(), Palette::AMMO_YELLOW);
  gameText.getTextEntry(ammoEntry).fading = false;
  // Over the pause panel, below its buttons.
  const int32_t difficultyEntry = gameText.addText(&difficultyText, DIFFICULTY_X, DIFFICULTY_Y, 400, 30);
  gameText.getTextEntry(difficultyEntry).fading = false;
}

void VexmoorTextGenerator::updateText() {
  botsText.clear();
  ammoText.clear();
  difficultyText.clear();
  GameStateManager& states = *play.getStateManager();
  const Level* level = states.getLevel();
  if (states.isPaused() && level) {
    difficultyText += L"Difficulty: ";
    difficultyText += DIFFICULTY_LABELS[static_cast<int32_t>(level->getRun().difficulty)];
  }
  // The sprite readout belongs to the level on screen; it must not linger over the menus.
  if (!states.isLevelLoaded()) setNamedTextContent(MOUSE_TEXT_NAME, botsText);
  if (states.getCurrentState() != GS_GAME_IN_PROGRESS || !level) return;
  // Built in place: the strings keep their capacity, so a frame allocates nothing.
  botsText += L"Bots: ";
  WideText::appendNumber(botsText, static_cast<int64_t>(bots.helperPoolSize()));
  const SpriteProperties& player = level->getSprites().getPlayer().getProperties();
  ammoText += L"Ammo: ";
  WideText::appendNumber(ammoText, player.ammoInClip);
  ammoText += L'/';
  WideText::appendNumber(ammoText, player.ammoReserve);
}

// No text of this game shows these lines: a click on a sprite only changes the readout.
void VexmoorTextGenerator::advanceTextLines(const std::wstring&, float) {}

void VexmoorTextGenerator::showMouseSelection(const MouseSelection& selection) {
  addNamedText(MOUSE_TEXT_NAME, play.getGraphics()->getScreenWidth() - 300, 0, 300, 50);
  setNamedTextContent(MOUSE_TEXT_NAME, readout(selection));
  if (!selection.clicked) return;
  if (selection.overPlayer) {
    advanceTextLines(CLICKED_PLAYER_LINE, 0.0f);
    return;
  }
  for (int32_t bot = 0; bot < selection.botsUnderMouse; ++bot) advanceTextLines(CLICKED_BOT_LINE, 0.0f);
}

void VexmoorTextGenerator::onPlayEvent(const PlayEvent& event) {
  if (event.kind == PlayEvent::BOT_KILLED && event.sprite->getKind() == SpriteKind::RANDOM_FLOATING_BOT) {
    dialog.sayNextChatLine(play);
    dialog.showSpriteDialog(play, *event.sprite, RandomFloatingBot::getExclamation(bots.getRandom()),
                            Palette::SHOUT_RED, SHOUT_ALPHA);
  } else if (event.kind == PlayEvent::EMPTY_CLIP && event.sprite->getProperties().ammoReserve != 0) {
    // With no rounds at all there is nothing to reload: the click is all.
    dialog.showPlayerDialog(play, RELOAD_NOW, Palette::WHITE, 255);
  }
}

Dialog* VexmoorTextGenerator::dialogOf(PlayContext& play) {
  auto* generator = dynamic_cast<VexmoorTextGenerator*>(play.getText()->getTextGenerator());
  return generator ? &generator->dialog : nullptr;
}

void VexmoorTextGenerator::tellPlayer(PlayContext& play, const std::wstring& text) {
  if (Dialog* dialog = dialogOf(play)) dialog->showPlayerDialog(play, text, Palette::WHITE, 255);
}
