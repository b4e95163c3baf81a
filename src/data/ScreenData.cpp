#include "data/ScreenData.h"

#include <initializer_list>
#include <utility>

#include "data/ButtonCommands.h"
#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyValues.h"
#include "data/ValueRanges.h"
#include "data/WideText.h"

namespace {
// A GUI property file and its name, for messages about what it lacks.
class GuiFile {
 public:
  explicit GuiFile(std::wstring name) : fileName(std::move(name)) {
    GameDataLoader::loadProperties(properties, fileName);
    readable = !properties.empty();
  }
  // A path value; one line on stderr when a file that could be read lacks it.
  std::wstring path(const std::wstring& key) {
    std::wstring value = PropertyValues::text(properties, key);
    if (value.empty() && readable) Log::problem(WideText::narrow(fileName), WideText::narrow(key) + " is missing");
    return value;
  }
  // A number held to its range, with one line on stderr naming the file and the key outside it.
  int32_t number(const std::wstring& key, PropertyValues::IntegerRange range) {
    return PropertyValues::integerIn(properties, key, range, fileName);
  }
  ImagePlacement placement(const std::wstring& x, const std::wstring& y, const std::wstring& z, const std::wstring& alpha,
                           const std::wstring& width, const std::wstring& height) {
    return {number(x, ValueRanges::COORDINATE), number(y, ValueRanges::COORDINATE), number(z, ValueRanges::DEPTH),
            number(alpha, ValueRanges::CHANNEL), number(width, ValueRanges::SIZE),     number(height, ValueRanges::SIZE)};
  }

 private:
  std::wstring fileName;
  PropertyMap properties;
  bool readable = false;
};

// "<prefix>X", "<prefix>Y", "<prefix>Z", "<prefix>ALPHA", "<prefix>WIDTH", "<prefix>HEIGHT".
ImagePlacement readPlacement(GuiFile& file, const std::wstring& prefix) {
  return file.placement(prefix + L"X", prefix + L"Y", prefix + L"Z", prefix + L"ALPHA", prefix + L"WIDTH",
                        prefix + L"HEIGHT");
}

struct ButtonKeys {
  const wchar_t* prefix;  // of "<prefix>IMAGE_PATH", "<prefix>IMAGE_MO_PATH" and the placement
  const wchar_t* command;
};

// A screen whose image is "<imagePrefix>PATH" placed by the "<imagePrefix>..." numbers.
ScreenData readScreen(const std::wstring& fileName, const std::wstring& imagePrefix,
                      std::initializer_list<ButtonKeys> buttons) {
  GuiFile file(fileName);
  ScreenData screen;
  screen.image.placement = readPlacement(file, imagePrefix);
  screen.image.path = file.path(imagePrefix + L"PATH");
  for (const ButtonKeys& keys : buttons) {
    const std::wstring prefix = keys.prefix;
    ButtonData button;
    button.placement = readPlacement(file, prefix);
    button.imagePath = file.path(prefix + L"IMAGE_PATH");
    button.mouseOverImagePath = file.path(prefix + L"IMAGE_MO_PATH");
    button.command = keys.command;
    screen.buttons.push_back(std::move(button));
  }
  return screen;
}
}  // namespace

CursorData parseCursor(const std::wstring& fileName) {
  GuiFile file(fileName);
  CursorData cursor;
  cursor.image.placement =
      file.placement(L"X_COORDINATE", L"Y_COORDINATE", L"Z_COORDINATE", L"ALPHA_VALUE", L"CURSOR_WIDTH", L"CURSOR_HEIGHT");
  cursor.image.path = file.path(L"CURSOR_1_PATH");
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
  return readScreen(fileName, L"ABOUT_", {{L"ABOUT_BACK_", ButtonCommands::GO_TO_MAIN_MENU}});
}

ScreenData parsePauseScreen(const std::wstring& fileName) {
  return readScreen(fileName, L"PAUSE_MENU_", {{L"RESUME_", ButtonCommands::RESUME}, {L"QUIT_", ButtonCommands::QUIT}});
}

ImagePlacement parseObjectivePlacement(const std::wstring& fileName) {
  GuiFile file(fileName);
  return readPlacement(file, L"OBJECTIVE_");
}

GuiData parseGui(const std::wstring& fileName) {
  GuiFile configuration(fileName);
  GuiData gui;
  gui.cursor = parseCursor(configuration.path(L"CURSOR_INIT_FILE"));
  gui.mainMenu = parseMainMenu(configuration.path(L"MAIN_MENU_INIT_FILE"));
  gui.controls = parseControlsScreen(configuration.path(L"CONTROLS_INIT_FILE"));
  gui.about = parseAboutScreen(configuration.path(L"ABOUT_INIT_FILE"));
  gui.pause = parsePauseScreen(configuration.path(L"PAUSE_INIT_FILE"));
  gui.objective = parseObjectivePlacement(configuration.path(L"COMMAND_INIT_FILE"));
  return gui;
}
