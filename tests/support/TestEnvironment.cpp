/*
 * Assembles the headless test game and then drives it. The constructor makes the game and hands it
 * a seeded session. It builds the loader, reloader, command step, handlers and frame callbacks on
 * that session, then installs the platform services and the text generator. Tests either run whole
 * frames through step, which starts the loop on first use, or run single parts of a frame (input
 * poll, physics step, drawing) by hand. The other helpers look into the running level, the GUI and
 * the render lists without advancing the game.
 */
#include "support/TestEnvironment.h"

#include <stdexcept>
#include <string>

#include "app/GameStateManager.h"
#include "data/GameConfiguration.h"
#include "data/WideText.h"
#include "game/bots/BotFactory.h"
#include "game/bots/Projectile.h"
#include "sprites/SpriteManager.h"
#include "game/rules/VexmoorContactRules.h"
#include "game/hud/VexmoorTextGenerator.h"
#include "graphics/RenderList.h"
#include "graphics/SdlGraphics.h"
#include "gui/Button.h"
#include "gui/GameGUI.h"
#include "graphics/Viewport.h"
#include "gui/ScreenGUI.h"
#include "platform/GameInput.h"
#include "game/replay/RecordingInputSource.h"
#include "platform/SdlInput.h"
#include "platform/SdlOS.h"
#include "text/GameText.h"
#include "world/Level.h"
#include "world/Physics.h"

namespace {

const std::wstring SHIPPED_CONFIGURATION = L"data/VexmoorGameInit.txt";

}  // namespace

// The folder is joined to the path, so reading the configuration does not depend on the current
// working directory; bot play stays off.
TestEnvironment::Setup TestEnvironment::shippedGame(const std::filesystem::path& contentFolder) {
  const GameConfiguration configuration =
      parseGameConfiguration((contentFolder / SHIPPED_CONFIGURATION).wstring());
  return {configuration.screenWidth, configuration.screenHeight, contentFolder, false};
}

TestEnvironment::Setup TestEnvironment::botPlay() { return {640, 480, SHIPPED_CONTENT, true}; }

TestEnvironment::TestEnvironment() : TestEnvironment(320, 240) {}

TestEnvironment::TestEnvironment(int32_t width, int32_t height, const std::filesystem::path& contentFolder)
    : TestEnvironment(Setup{width, height, contentFolder, false}) {}

// Member declaration order is the construction order: the scratch folder exists before the ternary
// can pick it for an empty path, the working directory changes before anything loads, and every
// helper taking the game or session is built after both.
TestEnvironment::TestEnvironment(const Setup& setup)
    : workingDirectory(setup.contentFolder.empty() ? scratchFolder.folder() : setup.contentFolder),
      theGame(std::make_unique<Game>()),
      session(installSession(*theGame)),
      dataLoader(session),
      levelReloader(*theGame, dataLoader, session.getBotFactory()),
      playCommands(*theGame, session, levelReloader),
      buttonHandler(*theGame, session, playCommands),
      keyHandler(*theGame, session, playCommands),
      callbacks(*theGame, session, dataLoader),
      testLevel(*theGame) {
  theGame->setDataLoader(&dataLoader);
  theGame->setCommandStep(&playCommands);
  // Services go before the text, because the renderer is built from the game's text object, which
  // installText then gives its generator.
  installServices(setup.width, setup.height);
  installText();
  callbacks.install();
  // Both callbacks forward to the same FrameCallbacks object; watchFrames later replaces the frame
  // callback but still calls update first.
  theGame->setInitCallback([this](Game&) { callbacks.init(); });
  theGame->setFrameCallback([this](Game&) { callbacks.update(); });
  // The contact rules take the running level, which running() creates empty when there is none, so
  // the player set up next lands in that same level.
  if (setup.botPlay) {
    physics().setContactRules(std::make_unique<VexmoorContactRules>(*theGame, running(), factory()));
    testLevel.setUpPlayer(1000.0f, 1000.0f);
  }
}

// The reference is taken before the move, which leaves the unique_ptr empty; from here on the game
// owns the session.
VexmoorSession& TestEnvironment::installSession(Game& game) {
  auto session = std::make_unique<VexmoorSession>(TEST_SEED);
  VexmoorSession& installed = *session;
  game.setSession(std::move(session));
  return installed;
}

void TestEnvironment::installServices(int32_t width, int32_t height) {
  Game& owner = *theGame;
  auto os = std::make_unique<SdlOS>(WindowArguments{true}, false, L"Vexmoor test", width, height, owner);
  auto graphics = std::make_unique<SdlGraphics>(*owner.getText());
  graphics->initGraphicsLists(width, height);
  graphics->initGraphics(os->getWindowHandle());
  graphics->initTextFont(20);
  sdlGraphics = graphics.get();
  auto source = std::make_unique<ScriptedInput>();
  scriptedInput = source.get();
  // Through the recorder, as in the game: it writes nothing until a test gives it a folder.
  auto recorded = std::make_unique<RecordingInputSource>(std::move(source), session.getRecorder());
  // All four services move into the game in one call; the timer comes from the fake clock rather
  // than the wall clock.
  owner.setPlatformServices(std::move(graphics), std::make_unique<SdlInput>(std::move(recorded)), std::move(os),
                            fakeClock.makeTimer());
  // The whole screen shows the level, as with a configuration without viewport offsets.
  viewport().setViewportWidth(width);
  viewport().setViewportHeight(height);
}

void TestEnvironment::installText() {
  // initText runs and the raw pointer is kept before ownership moves to the game's text object.
  auto text = std::make_unique<VexmoorTextGenerator>(*theGame, factory());
  text->initText();
  generator = text.get();
  theGame->getText()->setTextGenerator(std::move(text));
}

// The level's sprites include the test level's own bots: the level and its bodies go first (the
// textures go with the renderer, which a test may have shut down), then the services; the game
// goes after everything that refers to it.
TestEnvironment::~TestEnvironment() {
  state().unloadLevel();
  theGame->releaseServices();
}

GameStateManager& TestEnvironment::state() { return *theGame->getStateManager(); }
// A test that never loaded a level gets an empty index-0 level on the first call; sprites, world
// and physics below all go through here and can create it too.
Level& TestEnvironment::running() { return TestLevel::runningLevel(*theGame); }
SpriteManager& TestEnvironment::sprites() { return running().getSprites(); }
World& TestEnvironment::world() { return running().getWorld(); }
Physics& TestEnvironment::physics() { return running().getPhysics(); }

SpriteManager::FrameServices TestEnvironment::frameServices() {
  return {viewport(), *theGame->getInput(), theGame->getText()->getTextGenerator(), physics()};
}
Viewport& TestEnvironment::viewport() { return theGame->getViewport(); }
RenderList& TestEnvironment::worldList() { return *sdlGraphics->getWorldRenderList(); }

// Colours and viewport come from the configuration, then the chat lines, levels and GUI; the
// button handler can register only once loadGUI has made the GUI, and audio comes last.
void TestEnvironment::loadShippedGame() {
  Game& owner = *theGame;
  const GameConfiguration configuration = parseGameConfiguration(SHIPPED_CONFIGURATION);
  dataLoader.loadColors(*sdlGraphics, configuration);
  dataLoader.loadViewport(owner.getViewport(), configuration);
  generator->getDialog().loadChatLines(owner, L"data/levels/ZombieChat.txt");
  loadShippedLevelList();
  dataLoader.loadGUI(owner, L"data/GUI/VexmoorGameGUIInit.txt");
  owner.getGUI()->registerButtonEventHandler(&buttonHandler);
  registerKeyHandler();
  owner.initAudio(L"music/Music.xwb", L"music/Music.xsb", L"music/SoundEffects.xwb", L"music/SoundEffects.xsb");
}

void TestEnvironment::loadShippedLevelList() {
  dataLoader.loadLevelList(*theGame, L"data/levels/VexmoorGameLEVELSInit.txt");
}

void TestEnvironment::registerKeyHandler() {
  keyHandler.setLevelReload(&levelReloader);
  theGame->getInput()->registerKeyHandler(&keyHandler);
}

void TestEnvironment::startControlledLevel() {
  level().addTiledLayer(100, 100, [](int32_t, int32_t) { return false; });
  // The player's centre is 1000 + 16 = 1016; minus half of 640 gives x 696, and minus half of 480
  // gives y 776.
  viewport().setViewportX(CENTRED_VIEW_X);
  viewport().setViewportY(CENTRED_VIEW_Y);
  registerKeyHandler();
  state().setCurrentState(GS_GAME_IN_PROGRESS);
}

std::vector<Projectile*> TestEnvironment::shots() {
  std::vector<Projectile*> found;
  for (Bot* bot : sprites().getBots()) {
    if (auto* shot = dynamic_cast<Projectile*>(bot)) found.push_back(shot);
  }
  return found;
}

// The loop starts on the first step, not in the constructor, so whatever a test sets up before
// stepping is in place when it starts.
bool TestEnvironment::step() {
  if (!loopStarted) {
    theGame->startLoop();
    loopStarted = true;
  }
  // A game that stopped in an earlier frame runs nothing; the second check reports a stop caused
  // by this frame.
  if (!state().isAppActive()) return false;
  theGame->runFrame();
  return state().isAppActive();
}

// The state is read before any frame, so zero frames or an already stopped game return without
// stepping; step(5) on a game that stops in its third frame runs three frames and returns false.
bool TestEnvironment::step(int frames) {
  bool running = state().isAppActive();
  for (int frame = 0; frame < frames && running; ++frame) running = step();
  return running;
}

void TestEnvironment::watchFrames(Game::Callback watcher) {
  // This replaces the constructor's frame callback and moves the watcher into the lambda; update
  // still runs first, and a second call replaces the earlier watcher.
  theGame->setFrameCallback([this, watcher = std::move(watcher)](Game& game) {
    callbacks.update();
    watcher(game);
  });
}

// Handlers queue commands while the input is processed, the queue then runs, and the events posted
// by either are dispatched last.
void TestEnvironment::pollInput() {
  theGame->getInput()->processInput();
  playCommands.runCommands();
  theGame->getEvents().dispatch();
}

void TestEnvironment::pollHolding(const std::vector<int>& held, MousePoint mouse, GamepadSticks sticks) {
  scriptedInput->hold(held);
  scriptedInput->mouse = mouse;
  scriptedInput->sticks = sticks;
  pollInput();
}

std::wstring TestEnvironment::playerMessage() {
  return theGame->getText()->getTextGenerator()->getNamedText(L"playerDialog");
}

void TestEnvironment::pollMouse(int32_t x, int32_t y, bool leftButtonDown) {
  scriptedInput->mouse = MousePoint{x, y};
  scriptedInput->keys[KeyCodes::LEFT_BUTTON] = leftButtonDown;
  pollInput();
}

void TestEnvironment::physicsStep() {
  physics().updatePhysics();
  theGame->getEvents().dispatch();
}

void TestEnvironment::drawFrame() { theGame->renderFrame(); }

// The list is cleared before filling, so nothing left from a drawn frame shows up, and again
// afterwards, so it is empty after this call.
std::vector<RenderItem> TestEnvironment::guiItemsNow() {
  RenderList& list = *sdlGraphics->getGUIRenderList();
  list.clear();
  theGame->getGUI()->addRenderItemsToRenderList(list);
  std::vector<RenderItem> items = itemsOf(list);
  list.clear();
  return items;
}

Pixels TestEnvironment::screen() const { return Pixels::ofScreen(*sdlGraphics); }

// Only the screen registered for that state is searched; a missing screen and a missing command
// both throw, and the first matching button wins.
const Button& TestEnvironment::button(GameState shown, const std::wstring& command) {
  if (const ScreenGUI* screenGui = theGame->getGUI()->getScreen(shown)) {
    for (const auto& candidate : screenGui->getButtons()) {
      if (candidate->getCommand() == command) return *candidate;
    }
  }
  throw std::invalid_argument("no button for " + WideText::narrow(command) + " on the screen of state " +
                              std::to_string(shown));
}

// Integer division rounds down: a button at x 10 with width 25 gives a centre x of 22.
MousePoint TestEnvironment::buttonCentre(GameState shown, const std::wstring& command) {
  const Button& found = button(shown, command);
  return {found.getX() + found.getWidth() / 2, found.getY() + found.getHeight() / 2};
}

std::vector<RenderItem> TestEnvironment::itemsOf(RenderList& list) {
  std::vector<RenderItem> items;
  for (list.resetIterator(); list.hasNext();) items.push_back(list.next());
  list.resetIterator();
  return items;
}
