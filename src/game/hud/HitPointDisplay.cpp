#include "game/hud/HitPointDisplay.h"

#include "app/Game.h"
#include "game/hud/Palette.h"
#include "gui/GameState.h"
#include "data/WideText.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

void HitPointDisplay::init(Game& game) {
  text.reserve(TEXT_ROOM);
  if (TextGenerator* generator = game.getText()->getTextGenerator()) generator->placeNamedText(NAME, 23, 23);
}

void HitPointDisplay::update(Game& game, int32_t alpha) {
  TextGenerator* generator = game.getText()->getTextGenerator();
  const Level* level = game.getLevel();
  if (!generator || game.getCurrentState() != GS_GAME_IN_PROGRESS || !level) return;
  text = L"HP: ";
  WideText::appendNumber(text, level->getSprites().getPlayer().getProperties().hitPoints);
  generator->setNamedText(NAME, text, Palette::HIT_POINTS_WHITE, alpha);
}
