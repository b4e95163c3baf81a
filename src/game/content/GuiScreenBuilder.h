#pragma once

#include "data/ScreenData.h"

class Game;
class GameGUI;
class TextureManager;

// Builds the GUI screens and the cursor from their parsed files; images go through the given
// (the renderer's GUI) texture manager, in the order the screens name them.
namespace GuiScreenBuilder {
void build(Game& game, TextureManager& textures, const GuiData& gui);

void addCursor(Game& game, TextureManager& textures, const CursorData& cursor);
void addMainMenu(Game& game, TextureManager& textures, const ScreenData& screen);
// The controls screen adds the key list at its fixed place over the screen's own image.
void addControlsScreen(Game& game, TextureManager& textures, const ScreenData& screen);
void addAboutScreen(Game& game, TextureManager& textures, const ScreenData& screen);
// Play shows no screen of its own.
void addInGameScreen(GameGUI& gui);
// The pause screen, and the game-over and end screens built from its numbers.
void addPauseScreens(Game& game, TextureManager& textures, const ScreenData& pause, const EndScreenData& end);
void addObjectiveScreen(Game& game, const ImagePlacement& placement);
}  // namespace GuiScreenBuilder
