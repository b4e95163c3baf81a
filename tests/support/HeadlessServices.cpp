/*
 * Sets up a game's real SDL services for tests and offers two helpers: one fills in the text
 * generator, the other copies the items out of a render list.
 */
#include "support/HeadlessServices.h"

#include "app/Game.h"
#include "graphics/SdlGraphics.h"
#include "platform/SdlInput.h"
#include "platform/SdlOS.h"
#include "platform/SdlTimer.h"
#include "text/GameText.h"
#include "game/BotFactory.h"
#include "game/VexmoorTextGenerator.h"

namespace HeadlessServices {

SdlGraphics& install(Game& game, int32_t width, int32_t height, std::unique_ptr<InputStateSource> input,
                     std::unique_ptr<GameTimer> timer) {
  // Every test starts from a new factory with replayable random numbers.
  BotFactory& factory = getBotFactory(game);
  // The factory is reset and its random numbers get TEST_SEED, so bots behave the same on every
  // run.
  factory.reset();
  factory.getRandom().fixSeed(TEST_SEED);
  auto os = std::make_unique<SdlOS>(WindowArguments{true}, false, L"Vexmoor test", width, height, game);
  auto graphics = std::make_unique<SdlGraphics>(game);
  // The lists are sized first, then the renderer is tied to the window, then the font is loaded.
  graphics->initGraphicsLists(width, height);
  graphics->initGraphics(os->getWindowHandle());
  graphics->initTextFont(20);
  // The reference is taken before ownership moves into the game; moving the unique_ptr leaves the
  // object where it is.
  SdlGraphics& installed = *graphics;
  game.setPlatformServices(std::move(graphics), std::make_unique<SdlInput>(std::move(input)), std::move(os),
                           std::move(timer));
  return installed;
}

void installTextGenerator(Game& game) {
  auto generator = std::make_unique<VexmoorTextGenerator>();
  generator->initText(game);
  game.getText()->setTextGenerator(std::move(generator));
}

std::vector<RenderItem> itemsOf(RenderList& list) {
  std::vector<RenderItem> items;
  for (list.resetIterator(); list.hasNext();) items.push_back(list.next());
  // The iterator is reset afterwards so the list can be walked again.
  list.resetIterator();
  return items;
}

}  // namespace HeadlessServices
