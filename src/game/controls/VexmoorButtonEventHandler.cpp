/*
 * Maps a button's command string to an action. Menu commands change the state at once and EXIT
 * shuts the program down. Level commands are queued as PlayCommands, so the load happens in the
 * frame's command step and not while the input is being handled.
 */
#include "game/controls/VexmoorButtonEventHandler.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "platform/PlatformEvents.h"
#include "data/ButtonCommands.h"
#include "game/content/VexmoorSession.h"
#include "game/controls/PlayCommands.h"
#include "game/save/ProgressFile.h"
#include "game/save/ProgressRecorder.h"

void VexmoorButtonEventHandler::handleButtonEvents(const std::wstring& command) {
  GameStateManager& stateManager = *play.getStateManager();
  if (command == ButtonCommands::EXIT) {
    play.getProgram().shutdown();
  } else if (command == ButtonCommands::GO_TO_MAIN_MENU) {
    stateManager.setCurrentState(GS_MAIN_MENU);
  } else if (command == ButtonCommands::GO_TO_CONTROLS_MENU) {
    stateManager.setCurrentState(GS_CONTROLS_MENU);
  } else if (command == ButtonCommands::GO_TO_ABOUT_MENU) {
    stateManager.setCurrentState(GS_ABOUT_MENU);
  } else if (command == ButtonCommands::GO_TO_OPTIONS_MENU) {
    // The Options screen goes back to the screen that opened it.
    stateManager.setCurrentState(GS_OPTIONS_MENU);
  } else if (command == ButtonCommands::GO_TO_RECORDS_MENU) {
    stateManager.setCurrentState(GS_RECORDS_MENU);
  } else if (command == ButtonCommands::START) {
    // The level last played, so a game quit to the menu resumes where it was left.
    commands.queue({PlayCommands::START, stateManager.getCurrentLevel()});
  } else if (command == ButtonCommands::CONTINUE) {
    // The furthest level is worked out from the progress when the button is clicked, not when the
    // queued command runs.
    commands.queue({PlayCommands::START, ProgressRecorder::furthestLevel(play, session.getProgress().values())});
  } else if (command == ButtonCommands::NEW_GAME) {
    // Index 0 is the first entry of the level list.
    commands.queue({PlayCommands::START, 0});
  } else if (command == ButtonCommands::TRY_AGAIN) {
    // The current level index goes with TRY_AGAIN; the queue drops the command unless the game is
    // over when it runs.
    commands.queue({PlayCommands::TRY_AGAIN, stateManager.getCurrentLevel()});
  } else if (command == ButtonCommands::QUIT) {
    commands.queue(PlayCommands::QUIT);
  } else if (command == ButtonCommands::RESUME) {
    commands.queue(PlayCommands::RESUME);
  }
}

