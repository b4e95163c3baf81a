#include "app/SdlBackends.h"

#include <memory>
#include <utility>

#include "app/Game.h"
#include "data/WideText.h"
#include "graphics/SdlGraphics.h"
#include "platform/SdlInput.h"
#include "platform/SdlOS.h"
#include "platform/SdlTimer.h"
#include "text/GameText.h"

namespace SdlBackends {

void install(Game& game, const GameConfiguration& configuration, const WindowArguments& arguments,
             std::unique_ptr<InputStateSource> inputSource, std::unique_ptr<GameTimer> timer) {
  const int32_t width = configuration.screenWidth;
  const int32_t height = configuration.screenHeight;
  auto os = std::make_unique<SdlOS>(arguments, configuration.fullscreen, configuration.title, width, height, game);
  if (!configuration.windowIconPath.empty()) os->setWindowIcon(WideText::narrow(configuration.windowIconPath));

  // Opened before the renderer starts, so its start-up messages are kept too. An installed game's
  // content folder is read-only: the file then goes to the player's own data folder.
  game.getText()->initDebugFile("DebugOutput.txt", [] { return SdlOS::userDataFolder("vexmoor"); });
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
