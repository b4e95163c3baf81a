/*
 * Holds the commands asked for while the input is polled in a vector reserved once, and runs them
 * in queued order from runCommands. Each one goes to the state manager, the session's restart or
 * the level reload, and the vector is cleared after every run.
 */
#include "game/controls/PlayCommands.h"

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "game/content/LevelReload.h"
#include "game/content/VexmoorSession.h"

PlayCommands::PlayCommands(PlayContext& play, VexmoorSession& session, LevelReload& reload)
    : play(play), session(session), levelReload(reload) {
  queued.reserve(ROOM);
}

void PlayCommands::queue(Command command) { queued.push_back(command); }

void PlayCommands::runCommands() {
  // Run by index: a command may not queue another, but the queue's room is kept either way.
  for (size_t i = 0; i < queued.size(); ++i) run(queued[i]);
  queued.clear();
}

void PlayCommands::run(const Command& command) {
  GameStateManager& states = *play.getStateManager();
  switch (command.kind) {
    case START:
      states.startLevel(play, command.level);
      break;
    case TRY_AGAIN:
      // A try-again asked for outside the game-over state is dropped; the session keeps the lost
      // level's difficulty and idle helpers across the load.
      if (states.getCurrentState() == GS_GAME_OVER) session.restartLevel(play, command.level);
      break;
    case JUMP:
      // The running level is torn down before the jump's load.
      states.runLevelTeardown(play);
      states.loadLevel(play, command.level);
      break;
    case RELOAD:
      levelReload.reload();
      break;
    case QUIT:
      states.quitLevel(play);
      break;
    case PAUSE:
      if (states.isGameInProgress()) states.setCurrentState(GS_PAUSED);
      break;
    case RESUME:
      states.setCurrentState(GS_GAME_IN_PROGRESS);
      break;
  }
}
