// Prints the shipped GUI as the game parses it, as JSON on stdout: every screen's image and
// buttons with their paths and sizes, the cursor and the objective card size. The GUI image
// generator draws each image at the size printed here. Run from the content folder:
//
//     cd assets && ../build/vexmoor_gui_layout
#include <cstdio>
#include <string>

#include "data/ScreenData.h"
#include "data/WideText.h"

namespace {
// Paths and commands are plain ASCII, but quotes and backslashes are escaped all the same.
std::string quoted(const std::wstring& text) {
  std::string out = "\"";
  for (char c : WideText::toUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string size(const ImagePlacement& at) {
  return "\"width\": " + std::to_string(at.width) + ", \"height\": " + std::to_string(at.height);
}

std::string image(const ImageData& data) { return "{\"path\": " + quoted(data.path) + ", " + size(data.placement) + "}"; }

std::string screen(const ScreenData& data) {
  std::string buttons;
  for (const ButtonData& button : data.buttons) {
    if (!buttons.empty()) buttons += ", ";
    buttons += "{\"command\": " + quoted(button.command) + ", \"path\": " + quoted(button.imagePath) +
               ", \"mouse_over_path\": " + quoted(button.mouseOverImagePath) + ", " + size(button.placement) + "}";
  }
  return "{\"image\": " + image(data.image) + ", \"buttons\": [" + buttons + "]}";
}
}  // namespace

int main() {
  const GuiData gui = parseGui(L"data/GUI/VexmoorGameGUIInit.txt");
  std::printf("{\"cursor\": %s,\n \"main_menu\": %s,\n \"controls\": %s,\n \"about\": %s,\n \"pause\": %s,\n"
              " \"objective\": {%s}}\n",
              image(gui.cursor.image).c_str(), screen(gui.mainMenu).c_str(), screen(gui.controls).c_str(),
              screen(gui.about).c_str(), screen(gui.pause).c_str(), size(gui.objective).c_str());
  return 0;
}
