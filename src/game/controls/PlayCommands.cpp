#include "game/controls/PlayCommands.h"

#include "app/Game.h"
#include "app/GameStateManager.h"
#include "game/content/LevelReload.h"
#include "game/content/VexmoorSession.h"

PlayCommands::PlayCommands(Game& game, VexmoorSession& session, LevelReload& reload)
    : game(game), session(session), levelReload(reload) {
  queued.reserve(ROOM);
}

void PlayCommands::queue(Command command) { queued.push_back(command); }

void PlayCommands::runCommands() {
  // Run by index: a command may not queue another, but the queue's room is kept either way.
  for (size_t i = 0; i < queued.size(); ++i) run(queued[i]);
  queued.clear();
}

void PlayCommands::run(const Command& command) {
  GameStateManager& states = *game.getStateManager();
  switch (command.kind) {
    case START:
      game.startGame(command.level);
      break;
    case TRY_AGAIN:
      if (states.getCurrentState() == GS_GAME_OVER) session.restartLevel(game, command.level);
      break;
    case JUMP:
      states.runLevelTeardown(game);
      states.loadLevel(game, command.level);
      break;
    case RELOAD:
      levelReload.reload();
      break;
    case QUIT:
      game.quitGame();
      break;
    case PAUSE:
      if (states.isGameInProgress()) states.setCurrentState(GS_PAUSED);
      break;
    case RESUME:
      states.setCurrentState(GS_GAME_IN_PROGRESS);
      break;
  }
}
