#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where an image of a GUI screen is drawn, as its file gives it.
struct ImagePlacement {
  int32_t x = 0, y = 0, z = 0;  // screen pixels; z orders the drawing
  int32_t alpha = 0;            // 0..255
  int32_t width = 0, height = 0;
};

struct ImageData {
  std::wstring path;  // empty when the file lacks it
  ImagePlacement placement;
};

struct ButtonData {
  std::wstring imagePath;
  std::wstring mouseOverImagePath;
  ImagePlacement placement;
  std::wstring command;  // what a click hands to the button handler
};

// A GUI screen file: its image and its buttons, in the order they take clicks.
struct ScreenData {
  std::wstring file;  // the file it was read from, for messages that name it
  ImageData image;
  std::vector<ButtonData> buttons;
};

struct CursorData {
  std::wstring file;
  ImageData image;
};

// The end screen's own images, optional keys of the pause screen's file: "GAME_END_PATH", a panel
// drawn where the pause image is (the game-over image when absent), and "GAME_END_BACKDROP_PATH",
// a picture under it filling the screen (none when absent). Empty when the file lacks them.
struct EndScreenData {
  std::wstring panelPath;
  std::wstring backdropPath;
};

// Every GUI file the GUI configuration names.
struct GuiData {
  CursorData cursor;
  ScreenData mainMenu;
  ScreenData controls;
  ScreenData about;
  ScreenData pause;
  EndScreenData end;
  ImagePlacement objective;  // the objective screen shows the level script's images here
  std::wstring objectiveFile;
};

// Each reads one GUI file. A path key that a readable file lacks gets one line on stderr naming
// the file and the key; a missing file is one line, and every value is then empty or 0. A number
// outside its range (ValueRanges: COORDINATE for x and y, DEPTH for z, CHANNEL for alpha, SIZE for
// width and height) is held to it, with one line naming the file and the key.
CursorData parseCursor(const std::wstring& fileName);
ScreenData parseMainMenu(const std::wstring& fileName);
ScreenData parseControlsScreen(const std::wstring& fileName);
ScreenData parseAboutScreen(const std::wstring& fileName);
ScreenData parsePauseScreen(const std::wstring& fileName);
EndScreenData parseEndScreen(const std::wstring& pauseFileName);
ImagePlacement parseObjectivePlacement(const std::wstring& fileName);
// The GUI configuration and every screen file it names.
GuiData parseGui(const std::wstring& fileName);
