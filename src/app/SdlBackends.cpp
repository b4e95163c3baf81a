#include "app/SdlBackends.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/Game.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "graphics/SdlGraphics.h"
#include "platform/SdlInput.h"
#include "platform/SdlOS.h"
#include "platform/SdlTimer.h"
#include "text/GameText.h"

namespace {
constexpr char DEBUG_OUTPUT[] = "DebugOutput.txt";
}  // namespace

namespace SdlBackends {

void install(Game& game, const GameConfiguration& configuration, const WindowArguments& arguments,
             std::unique_ptr<InputStateSource> inputSource, std::unique_ptr<GameTimer> timer) {
  const int32_t width = configuration.screenWidth;
  const int32_t height = configuration.screenHeight;
  auto os = std::make_unique<SdlOS>(arguments, configuration.fullscreen, configuration.title, width, height, game);
  if (!configuration.windowIconPath.empty()) os->setWindowIcon(WideText::narrow(configuration.windowIconPath));

  // Opened before the renderer starts, so its start-up messages are kept too. In the player's own
  // data folder, never the content folder: a level designer's copy of the content (or the source
  // tree's) is theirs, and an installed game's is read-only.
  const std::string dataFolder = SdlOS::userDataFolder("vexmoor");
  if (dataFolder.empty()) {
    Log::problem(DEBUG_OUTPUT, "no data folder is known (neither XDG_DATA_HOME nor HOME); debug output is lost");
  } else {
    game.getText()->initDebugFile((std::filesystem::path(dataFolder) / DEBUG_OUTPUT).string());
  }
  auto graphics = std::make_unique<SdlGraphics>(*game.getText());
  graphics->initGraphicsLists(width, height);
  graphics->initGraphics(os->getWindowHandle());
  graphics->initTextFont(configuration.textFontSize);
  os->fitWithFrame();
  auto input = inputSource ? std::make_unique<SdlInput>(std::move(inputSource)) : std::make_unique<SdlInput>();
  game.setPlatformServices(std::move(graphics), std::move(input), std::move(os),
                           timer ? std::move(timer) : std::make_unique<SdlTimer>());
}

}  // namespace SdlBackends
