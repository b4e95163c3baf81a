#pragma once

#include <cstdint>

#include "app/PlayEventListener.h"

class PlayContext;

// What the player hears of play: a shot, a reload, a click on an empty clip, a hit, a death, an
// objective and a level's end each play their cue through the game's audio, when it has one. A
// hurt player cries out at most once every HitFeedback::HURT_SOUND_INTERVAL frames. The game is
// not owned and outlives it.
class SoundCues : public PlayEventListener {
 public:
  explicit SoundCues(PlayContext& play) : play(play) {}

  void onPlayEvent(const PlayEvent& event) override;
  void onFrameDone() override;

 private:
  PlayContext& play;
  int32_t framesUntilHurtSound = 0;
};
