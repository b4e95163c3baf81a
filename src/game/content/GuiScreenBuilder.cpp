/*
 * Turns the parsed GUI data into the cursor and the game's screens, each registered with the GUI
 * under its game state. The order in which build calls the adders matters. The main menu is
 * registered before the pause screens, so their Options button can reuse the main menu's texture
 * ids. The pause screen's last file button is copied as Quit onto the game-over and end screens.
 * Every image path becomes a texture id through the one texture manager passed in; an empty path
 * from a data file gives FAILED_LOAD without a load.
 */
#include "game/content/GuiScreenBuilder.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "game/content/ContentImage.h"
#include "graphics/GameGraphics.h"
#include "graphics/TextureManager.h"
#include "gui/GameGUI.h"
#include "script/TileEventScript.h"

namespace {
// Copies every placement field onto an existing image; the objective screen uses it to place an
// overlay it does not own, the other screens through newImage.
void placeImage(OverlayImage& image, const ImagePlacement& placement) {
  image.x = placement.x;
  image.y = placement.y;
  image.z = placement.z;
  image.alpha = placement.alpha;
  image.width = placement.width;
  image.height = placement.height;
}

// A new owned overlay with the given texture id at the placement; a FAILED_LOAD id is placed like
// any other.
std::unique_ptr<OverlayImage> newImage(uint32_t imageId, const ImagePlacement& placement) {
  auto image = std::make_unique<OverlayImage>();
  image->imageId = imageId;
  placeImage(*image, placement);
  return image;
}

// A screen whose first image is the screen file's own.
std::unique_ptr<ScreenGUI> newScreenWithImage(TextureManager& textures, const ImageData& image) {
  auto screen = std::make_unique<ScreenGUI>();
  screen->addOverlayImage(newImage(loadContentImage(textures, image.path), image.placement));
  return screen;
}

// Buttons are added in file order, which fixes which one is last (the pause screen takes its last
// as Quit). Each loads its normal and mouse-over images; an empty path gives FAILED_LOAD without a
// load.
void addButtons(ScreenGUI& screen, TextureManager& textures, const std::vector<ButtonData>& buttons) {
  for (const ButtonData& data : buttons) {
    const ImagePlacement& at = data.placement;
    auto button = std::make_unique<Button>();
    const uint32_t normalId = loadContentImage(textures, data.imagePath);
    const uint32_t mouseOverId = loadContentImage(textures, data.mouseOverImagePath);
    button->initButton(normalId, mouseOverId, at.x, at.y, at.z, at.alpha, at.width, at.height, false, data.command);
    screen.addButton(std::move(button));
  }
}

// The game-over and end screens: their panel where the pause image is, over a backdrop filling
// the screen when there is one, and a Quit button of their own equal to the pause screen's.
std::unique_ptr<ScreenGUI> newClosingScreen(std::optional<uint32_t> backdropId, uint32_t panelId,
                                            const ImagePlacement& placement, const Button& quit, PlayContext& play) {
  auto screen = std::make_unique<ScreenGUI>();
  // Only the end screen passes a backdrop. It sits at the panel's z and covers the whole screen
  // from (0, 0), so on a 1024 x 768 screen it is a 1024 x 768 image, added before the panel.
  if (backdropId) {
    const ImagePlacement screenArea{0, 0, placement.z, 255, play.getGraphics()->getScreenWidth(),
                                    play.getGraphics()->getScreenHeight()};
    screen->addOverlayImage(newImage(*backdropId, screenArea));
  }
  screen->addOverlayImage(newImage(panelId, placement));
  // Each closing screen gets its own copy of Quit, so the pause screen's button stays its own.
  screen->addButton(std::make_unique<Button>(quit));
  return screen;
}
}  // namespace

namespace GuiScreenBuilder {

// The main menu must be registered before addPauseScreens so that its Options button is found. The
// Records screen reuses the controls data's placement and buttons, and the objective screen takes
// only the objective placement.
void build(PlayContext& play, TextureManager& textures, const GuiData& gui) {
  addCursor(play, textures, gui.cursor);
  addMainMenu(play, textures, gui.mainMenu);
  addControlsScreen(play, textures, gui.controls);
  addAboutScreen(play, textures, gui.about);
  addInGameScreen(*play.getGUI());
  addPauseScreens(play, textures, gui.pause, gui.end);
  addOptionsScreens(play, textures);
  addRecordsScreen(play, textures, gui.controls);
  addObjectiveScreen(play, gui.objective);
}

// The cursor has a single image, which is also its active one.
void addCursor(PlayContext& play, TextureManager& textures, const CursorData& data) {
  const ImagePlacement& at = data.image.placement;
  std::vector<uint32_t> imageIds{loadContentImage(textures, data.image.path)};
  const uint32_t activeId = imageIds.front();
  auto cursor = std::make_unique<Cursor>();
  cursor->initCursor(std::move(imageIds), activeId, at.x, at.y, at.z, at.alpha, at.width, at.height);
  play.getGUI()->setCursor(std::move(cursor));
}

void addMainMenu(PlayContext& play, TextureManager& textures, const ScreenData& data) {
  auto screen = newScreenWithImage(textures, data.image);
  addButtons(*screen, textures, data.buttons);
  // Called before the main menu is registered. The Options model is therefore looked for among
  // this screen's own buttons, unless getScreen already yields a main menu.
  addOptionsButton(play, *screen, textures, OPTIONS_ON_MAIN_MENU, data.image.placement.z);
  const int32_t z = data.image.placement.z;
  // Each fixed button is 240 x 60 at full alpha and at the screen image's z; Continue at (236,
  // 330) spans to (476, 390).
  auto at = [z](MousePoint corner) { return ImagePlacement{corner.x, corner.y, z, 255, 240, 60}; };
  addButtons(*screen, textures,
             {ButtonData{L"textures/gui/buttons/vexmoor_continue_button.png",
                         L"textures/gui/buttons/vexmoor_continue_button_mo.png", at(CONTINUE_ON_MAIN_MENU),
                         ButtonCommands::CONTINUE},
              ButtonData{L"textures/gui/buttons/vexmoor_new_game_button.png",
                         L"textures/gui/buttons/vexmoor_new_game_button_mo.png", at(NEW_GAME_ON_MAIN_MENU),
                         ButtonCommands::NEW_GAME},
              ButtonData{L"textures/gui/buttons/vexmoor_records_button.png",
                         L"textures/gui/buttons/vexmoor_records_button_mo.png", at(RECORDS_ON_MAIN_MENU),
                         ButtonCommands::GO_TO_RECORDS_MENU}});
  play.getGUI()->addScreenGUI(GS_MAIN_MENU, std::move(screen));
}

void addRecordsScreen(PlayContext& play, TextureManager& textures, const ScreenData& controls) {
  auto screen = std::make_unique<ScreenGUI>();
  // The Records backdrop takes the controls screen's image placement, and the controls screen's
  // buttons are loaded again onto this screen.
  screen->addOverlayImage(newImage(loadContentImage(textures, RECORDS_BACKDROP), controls.image.placement));
  addButtons(*screen, textures, controls.buttons);
  play.getGUI()->addScreenGUI(GS_RECORDS_MENU, std::move(screen));
}

void addOptionsButton(PlayContext& play, ScreenGUI& screen, TextureManager& textures, MousePoint at, int32_t z) {
  const ImagePlacement placement{at.x, at.y, z, 255, 240, 60};
  // Its images are loaded once, for the main menu: a second load would give a second line for a
  // missing one.
  const ScreenGUI* mainMenu = play.getGUI()->getScreen(GS_MAIN_MENU);
  const Button* model = nullptr;
  // Every button is checked with no break, so the last one with the Options command is the model.
  for (const auto& button : mainMenu ? mainMenu->getButtons() : screen.getButtons()) {
    if (button->getCommand() == ButtonCommands::GO_TO_OPTIONS_MENU) model = button.get();
  }
  // With no model, the Options images are loaded from the fixed paths, at the same placement.
  if (!model) {
    addButtons(screen, textures,
               {ButtonData{OPTIONS_BUTTON_IMAGE, OPTIONS_BUTTON_MOUSE_OVER_IMAGE, placement, ButtonCommands::GO_TO_OPTIONS_MENU}});
    return;
  }
  auto button = std::make_unique<Button>();
  // The copy keeps the model's texture ids and command but takes the new position, the screen's z,
  // alpha 255 and 240 x 60.
  button->initButton(model->getNormalTextureId(), model->getMouseOverTextureId(), at.x, at.y, z, placement.alpha,
                     placement.width, placement.height, false, model->getCommand());
  screen.addButton(std::move(button));
}

void addOptionsScreens(PlayContext& play, TextureManager& textures) {
  for (const auto& [state, backdrop] : {std::pair{GS_OPTIONS_MENU, OPTIONS_BACKDROP},
                                        std::pair{GS_KEY_BINDINGS_MENU, KEY_BINDINGS_BACKDROP}}) {
    auto screen = std::make_unique<ScreenGUI>();
    // Both backdrops fill a fixed 1024 x 768 area at z 0 and alpha 255; these screens get no
    // buttons here.
    screen->addOverlayImage(newImage(loadContentImage(textures, backdrop), ImagePlacement{0, 0, 0, 255, 1024, 768}));
    play.getGUI()->addScreenGUI(state, std::move(screen));
  }
}

void addControlsScreen(PlayContext& play, TextureManager& textures, const ScreenData& data) {
  auto screen = newScreenWithImage(textures, data.image);
  // The key list panel is 704 x 488 at (200, 125), so it ends at (904, 613). It is added after the
  // screen image and before the buttons.
  const ImagePlacement keyList{200, 125, data.image.placement.z, 255, 704, 488};
  screen->addOverlayImage(newImage(textures.loadTexture(L"textures/gui/overlays/vexmoor_controls_overlay2.png"), keyList));
  addButtons(*screen, textures, data.buttons);
  play.getGUI()->addScreenGUI(GS_CONTROLS_MENU, std::move(screen));
}

void addAboutScreen(PlayContext& play, TextureManager& textures, const ScreenData& data) {
  auto screen = newScreenWithImage(textures, data.image);
  addButtons(*screen, textures, data.buttons);
  play.getGUI()->addScreenGUI(GS_ABOUT_MENU, std::move(screen));
}

void addInGameScreen(GameGUI& gui) { gui.addScreenGUI(GS_GAME_IN_PROGRESS, std::make_unique<ScreenGUI>()); }

void addPauseScreens(PlayContext& play, TextureManager& textures, const ScreenData& data, const EndScreenData& end) {
  auto pause = newScreenWithImage(textures, data.image);
  addButtons(*pause, textures, data.buttons);
  // Taken before the Options button is added, so Quit is the file's last button; the pause file
  // must place at least one button. The reference is used only to copy Quit onto the closing
  // screens.
  const Button& quit = *pause->getButtons().back();
  addOptionsButton(play, *pause, textures, OPTIONS_ON_PAUSE_SCREEN, data.image.placement.z);
  // Loaded once: a second load would give the same id, and a second line if the image is missing.
  const uint32_t gameOverId = textures.loadTexture(L"textures/gui/overlays/vexmoor_game_over_overlay.png");
  GameGUI& gui = *play.getGUI();
  // The game-over screen has no backdrop: its panel stands where the pause image is.
  auto gameOver = newClosingScreen(std::nullopt, gameOverId, data.image.placement, quit, play);
  // Tried again, the lost level starts over as it began; the D-pad reaches it before Quit.
  const ImagePlacement tryAgain{TRY_AGAIN_ON_GAME_OVER.x, TRY_AGAIN_ON_GAME_OVER.y, data.image.placement.z, 255, 240, 60};
  addButtons(*gameOver, textures,
             {ButtonData{L"textures/gui/buttons/vexmoor_try_again_button.png",
                         L"textures/gui/buttons/vexmoor_try_again_button_mo.png", tryAgain, ButtonCommands::TRY_AGAIN}});
  gui.addScreenGUI(GS_GAME_OVER, std::move(gameOver));
  // The end screen is a win: the content's own panel and backdrop, the game-over image where it has
  // no panel (no level is drawn under it).
  const uint32_t endId = end.panelPath.empty() ? gameOverId : loadContentImage(textures, end.panelPath);
  // A backdrop is added only when its path is given; an empty path means no backdrop image at all,
  // not a failed one.
  std::optional<uint32_t> backdropId;
  if (!end.backdropPath.empty()) backdropId = loadContentImage(textures, end.backdropPath);
  gui.addScreenGUI(GS_GAME_END, newClosingScreen(backdropId, endId, data.image.placement, quit, play));
  // Registered last, after its Quit has been copied to both closing screens.
  gui.addScreenGUI(GS_PAUSED, std::move(pause));
}

void addObjectiveScreen(PlayContext& play, const ImagePlacement& placement) {
  // The screen shows the tile events' own overlay, which lives as long as the state manager: the
  // image id stored in it whenever an objective is reached shows without further work.
  OverlayImage& objective = play.getStateManager()->getObjectiveOverlay();
  placeImage(objective, placement);
  auto screen = std::make_unique<ScreenGUI>();
  // Only the placement is set here; the image id stays whatever the tile events store in the
  // overlay.
  screen->addOverlayImage(objective);
  play.getGUI()->addScreenGUI(GS_OBJECTIVE, std::move(screen));
}

}  // namespace GuiScreenBuilder
