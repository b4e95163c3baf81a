#pragma once

// The game's own objects that live from its start to its end, across every level (the bot pools
// and their random numbers, for one). The hub owns the session, so nothing of it outlives the
// game; the game layer keeps a typed reference to its own.
class GameSession {
 public:
  virtual ~GameSession() = default;
};
