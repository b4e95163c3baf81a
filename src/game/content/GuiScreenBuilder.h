#pragma once

#include <cstdint>

#include "data/ScreenData.h"
#include "platform/MousePoint.h"

class PlayContext;
class GameGUI;
class ScreenGUI;
class TextureManager;

// Builds the GUI screens and the cursor from their parsed files; images go through the given
// (the renderer's GUI) texture manager, in the order the screens name them.
namespace GuiScreenBuilder {
void build(PlayContext& play, TextureManager& textures, const GuiData& gui);

void addCursor(PlayContext& play, TextureManager& textures, const CursorData& cursor);
// The main menu and the pause screen each get an Options button (240 x 60 game pixels) at a fixed
// place, beside the buttons their files place.
inline constexpr MousePoint OPTIONS_ON_MAIN_MENU{548, 330};
inline constexpr MousePoint OPTIONS_ON_PAUSE_SCREEN{392, 360};
inline constexpr wchar_t OPTIONS_BUTTON_IMAGE[] = L"textures/gui/buttons/vexmoor_options_button.png";
inline constexpr wchar_t OPTIONS_BUTTON_MOUSE_OVER_IMAGE[] = L"textures/gui/buttons/vexmoor_options_button_mo.png";
// The game-over screen's Try again button (240 x 60 game pixels), above its Quit.
inline constexpr MousePoint TRY_AGAIN_ON_GAME_OVER{392, 360};
inline constexpr wchar_t OPTIONS_BACKDROP[] = L"textures/gui/overlays/vexmoor_options_backdrop.png";
inline constexpr wchar_t KEY_BINDINGS_BACKDROP[] = L"textures/gui/overlays/vexmoor_key_bindings_backdrop.png";
// The main menu's buttons its file does not place: Continue, New game and Records (240 x 60 game
// pixels each), in the left column beside Start.
inline constexpr MousePoint CONTINUE_ON_MAIN_MENU{236, 330};
inline constexpr MousePoint NEW_GAME_ON_MAIN_MENU{236, 410};
inline constexpr MousePoint RECORDS_ON_MAIN_MENU{236, 570};
inline constexpr wchar_t RECORDS_BACKDROP[] = L"textures/gui/overlays/vexmoor_records_backdrop.png";
void addMainMenu(PlayContext& play, TextureManager& textures, const ScreenData& screen);
// The Records screen: its backdrop and a Back button like the Controls screen's; its table is
// text the records screen draws.
void addRecordsScreen(PlayContext& play, TextureManager& textures, const ScreenData& controls);
// The main menu's own Options button placed anew, or (without a main menu) one loaded anew.
void addOptionsButton(PlayContext& play, ScreenGUI& screen, TextureManager& textures, MousePoint at, int32_t z);
// The Options and key bindings screens' backdrops; their rows are texts their menus draw.
void addOptionsScreens(PlayContext& play, TextureManager& textures);
// The controls screen adds the key list's panel at its fixed place over the screen's own image;
// the list on it is text the game writes.
void addControlsScreen(PlayContext& play, TextureManager& textures, const ScreenData& screen);
void addAboutScreen(PlayContext& play, TextureManager& textures, const ScreenData& screen);
// Play shows no screen of its own.
void addInGameScreen(GameGUI& gui);
// The pause screen, and the game-over and end screens built from its numbers.
void addPauseScreens(PlayContext& play, TextureManager& textures, const ScreenData& pause, const EndScreenData& end);
void addObjectiveScreen(PlayContext& play, const ImagePlacement& placement);
}  // namespace GuiScreenBuilder
