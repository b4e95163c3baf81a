#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/CommandStep.h"

class PlayContext;
class LevelReload;
class VexmoorSession;

// What the player's input and the screens ask of the game beyond the frame they are read in:
// queued while the input is polled and run in the frame's command step, after the input and
// before the logic, in the order asked. Nothing is loaded while the input is being read, so every
// handler of a poll sees the state the poll began in. The game, the session and the reload are
// not owned and outlive the queue.
class PlayCommands : public CommandStep {
 public:
  enum Kind : uint8_t {
    START,      // the level at `level` from its start, leaving the menu's music
    TRY_AGAIN,  // the level lost, as it began: its difficulty and its helpers
    JUMP,       // the level at `level`, the running one left first (the level jump keys)
    RELOAD,     // the running level built anew from its files (the designer's reload)
    QUIT,       // back to the main menu, the level left
    PAUSE,
    RESUME,
  };
  struct Command {
    Kind kind;
    uint32_t level = 0;  // START, TRY_AGAIN, JUMP: its index in the level list
  };

  PlayCommands(PlayContext& play, VexmoorSession& session, LevelReload& reload);

  void queue(Command command);
  void queue(Kind kind) { queue(Command{kind}); }
  // The commands of this frame, in order; the queue is empty after.
  void runCommands() override;

 private:
  void run(const Command& command);

  // A frame asks for a handful at most; the room is made once, so queueing allocates nothing.
  static constexpr size_t ROOM = 16;

  PlayContext& play;
  VexmoorSession& session;
  LevelReload& levelReload;
  std::vector<Command> queued;
};
