/*
 * Shows the player's hit points in a named text while a level is in play.
 */
#include "game/hud/HitPointDisplay.h"

#include "app/PlayContext.h"
#include "game/hud/Palette.h"
#include "gui/GameState.h"
#include "data/WideText.h"
#include "sprites/SpriteManager.h"
#include "text/GameText.h"
#include "world/Level.h"

void HitPointDisplay::init(PlayContext& play) {
  text.reserve(TEXT_ROOM);
  // Without a generator nothing is placed.
  if (TextGenerator* generator = play.getText()->getTextGenerator()) generator->placeNamedText(NAME, 23, 23);
}

void HitPointDisplay::update(PlayContext& play, int32_t alpha) {
  TextGenerator* generator = play.getText()->getTextGenerator();
  const Level* level = play.getLevel();
  // Outside a running level nothing is set here, leaving the entry's text and alpha to whatever
  // else changes them.
  if (!generator || play.getCurrentState() != GS_GAME_IN_PROGRESS || !level) return;
  text = L"HP: ";
  WideText::appendNumber(text, level->getSprites().getPlayer().getProperties().hitPoints);
  generator->setNamedText(NAME, text, Palette::HIT_POINTS_WHITE, alpha);
}
