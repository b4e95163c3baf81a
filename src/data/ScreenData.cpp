/*
 * Builds the GUI's screen descriptions from property files, each opened with missing numbers left
 * quiet. A screen reads an image placement and path from keys under a prefix, then one ButtonData
 * for each listed button prefix, paired with the command a click hands on. parseGui first reads
 * the configuration file for the names of the other files, then reads each of those files in turn.
 * The end screen reuses the pause screen's file, and the objective placement is read from the file
 * named by COMMAND_INIT_FILE.
 */
#include "data/ScreenData.h"

#include <initializer_list>
#include <utility>

#include "data/ButtonCommands.h"
#include "data/PropertyFile.h"
#include "data/ValueRanges.h"

namespace {
ImagePlacement placement(PropertyFile& file, const std::wstring& x, const std::wstring& y, const std::wstring& z,
                         const std::wstring& alpha, const std::wstring& width, const std::wstring& height) {
  // Each number is clamped to its own range by PropertyFile::number. A braced list is evaluated
  // left to right, so any messages come out in field order: x, y, z, alpha, width, height.
  return {file.number(x, ValueRanges::COORDINATE), file.number(y, ValueRanges::COORDINATE),
          file.number(z, ValueRanges::DEPTH),      file.number(alpha, ValueRanges::CHANNEL),
          file.number(width, ValueRanges::SIZE),   file.number(height, ValueRanges::SIZE)};
}

// "<prefix>X", "<prefix>Y", "<prefix>Z", "<prefix>ALPHA", "<prefix>WIDTH", "<prefix>HEIGHT".
ImagePlacement readPlacement(PropertyFile& file, const std::wstring& prefix) {
  // For example, the prefix "START_" reads START_X through START_HEIGHT.
  return placement(file, prefix + L"X", prefix + L"Y", prefix + L"Z", prefix + L"ALPHA", prefix + L"WIDTH",
                        prefix + L"HEIGHT");
}

struct ButtonKeys {
  const wchar_t* prefix;  // of "<prefix>IMAGE_PATH", "<prefix>IMAGE_MO_PATH" and the placement
  const wchar_t* command;
};

// A screen whose image is "<imagePrefix>PATH" placed by the "<imagePrefix>..." numbers.
ScreenData readScreen(const std::wstring& fileName, const std::wstring& imagePrefix,
                      std::initializer_list<ButtonKeys> buttons) {
  // With QUIET, a screen may leave numbers out and they read 0 without a line; a missing path
  // still gets one.
  PropertyFile file(fileName, PropertyFile::MissingNumbers::QUIET);
  ScreenData screen;
  screen.file = fileName;
  screen.image.placement = readPlacement(file, imagePrefix);
  screen.image.path = file.text(imagePrefix + L"PATH");
  for (const ButtonKeys& keys : buttons) {
    // Copied into a wstring so that + builds each key from the prefix.
    const std::wstring prefix = keys.prefix;
    ButtonData button;
    button.placement = readPlacement(file, prefix);
    button.imagePath = file.text(prefix + L"IMAGE_PATH");
    button.mouseOverImagePath = file.text(prefix + L"IMAGE_MO_PATH");
    // The wide string from ButtonCommands is copied into the button as its command.
    button.command = keys.command;
    // Buttons are pushed in list order, which is the order they take clicks in.
    screen.buttons.push_back(std::move(button));
  }
  return screen;
}
}  // namespace

CursorData parseCursor(const std::wstring& fileName) {
  PropertyFile file(fileName, PropertyFile::MissingNumbers::QUIET);
  CursorData cursor;
  cursor.file = fileName;
  cursor.image.placement =
      placement(file, L"X_COORDINATE", L"Y_COORDINATE", L"Z_COORDINATE", L"ALPHA_VALUE", L"CURSOR_WIDTH", L"CURSOR_HEIGHT");
  // The image path comes from CURSOR_1_PATH alone.
  cursor.image.path = file.text(L"CURSOR_1_PATH");
  return cursor;
}

ScreenData parseMainMenu(const std::wstring& fileName) {
  // Where buttons overlap the first one wins the click.
  return readScreen(fileName, L"MAIN_MENU_",
                    {{L"EXIT_", ButtonCommands::EXIT},
                     {L"ABOUT_BUTTON_", ButtonCommands::GO_TO_ABOUT_MENU},
                     {L"CONTROL_BUTTON_", ButtonCommands::GO_TO_CONTROLS_MENU},
                     {L"START_", ButtonCommands::START}});
}

ScreenData parseControlsScreen(const std::wstring& fileName) {
  return readScreen(fileName, L"CONTROLS_", {{L"BACK_", ButtonCommands::GO_TO_MAIN_MENU}});
}

ScreenData parseAboutScreen(const std::wstring& fileName) {
  // The back button's keys take the prefix ABOUT_BACK_, not BACK_ as on the controls screen.
  return readScreen(fileName, L"ABOUT_", {{L"ABOUT_BACK_", ButtonCommands::GO_TO_MAIN_MENU}});
}

ScreenData parsePauseScreen(const std::wstring& fileName) {
  return readScreen(fileName, L"PAUSE_MENU_", {{L"RESUME_", ButtonCommands::RESUME}, {L"QUIT_", ButtonCommands::QUIT}});
}

EndScreenData parseEndScreen(const std::wstring& pauseFileName) {
  PropertyFile file(pauseFileName, PropertyFile::MissingNumbers::QUIET);
  // optionalText leaves both keys unreported when they are absent, since a pause file need not
  // hold them.
  return {file.optionalText(L"GAME_END_PATH"), file.optionalText(L"GAME_END_BACKDROP_PATH")};
}

ImagePlacement parseObjectivePlacement(const std::wstring& fileName) {
  PropertyFile file(fileName, PropertyFile::MissingNumbers::QUIET);
  return readPlacement(file, L"OBJECTIVE_");
}

GuiData parseGui(const std::wstring& fileName) {
  PropertyFile configuration(fileName, PropertyFile::MissingNumbers::QUIET);
  GuiData gui;
  // A file key the configuration lacks reads as empty, and the configuration's own message names
  // that key.
  gui.cursor = parseCursor(configuration.text(L"CURSOR_INIT_FILE"));
  gui.mainMenu = parseMainMenu(configuration.text(L"MAIN_MENU_INIT_FILE"));
  gui.controls = parseControlsScreen(configuration.text(L"CONTROLS_INIT_FILE"));
  gui.about = parseAboutScreen(configuration.text(L"ABOUT_INIT_FILE"));
  gui.pause = parsePauseScreen(configuration.text(L"PAUSE_INIT_FILE"));
  // This reads the pause screen's file through gui.pause.file, so it must come after
  // parsePauseScreen has set it.
  gui.end = parseEndScreen(gui.pause.file);
  gui.objectiveFile = configuration.text(L"COMMAND_INIT_FILE");
  // This must come after objectiveFile is set, since the placement is read from that file.
  gui.objective = parseObjectivePlacement(gui.objectiveFile);
  return gui;
}
