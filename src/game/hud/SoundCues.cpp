/*
 * Turns play events into sounds. Shots and reloads have their own play calls. Each kind cueOf
 * lists maps to a GameAudio getter whose cue goes to playSoundEffect, and any other kind is
 * silent. The hurt cry's cooldown counts down once per frame in onFrameDone.
 */
#include "game/hud/SoundCues.h"

#include "app/PlayContext.h"
#include "audio/GameAudio.h"
#include "game/hud/HitFeedback.h"

namespace {
uint16_t (GameAudio::*cueOf(PlayEvent::Kind kind))() const {
  switch (kind) {
    case PlayEvent::BOT_HIT:
      return &GameAudio::getBotHitCue;
    case PlayEvent::BOT_KILLED:
      return &GameAudio::getBotDeathCue;
    case PlayEvent::PLAYER_HURT:
      return &GameAudio::getPlayerHurtCue;
    case PlayEvent::EMPTY_CLIP:
      return &GameAudio::getEmptyClipClickCue;
    case PlayEvent::OBJECTIVE_REACHED:
      return &GameAudio::getObjectiveReachedCue;
    case PlayEvent::LEVEL_COMPLETE:
      return &GameAudio::getLevelCompleteCue;
    default:
      return nullptr;
  }
}
}  // namespace

void SoundCues::onPlayEvent(const PlayEvent& event) {
  GameAudio* audio = play.getAudio();
  if (!audio) return;
  if (event.kind == PlayEvent::SHOT_FIRED) {
    audio->playRifleShotCue();
    return;
  }
  if (event.kind == PlayEvent::RELOADED) {
    audio->playReloadCue();
    return;
  }
  if (event.kind == PlayEvent::PLAYER_HURT) {
    // A hurt event inside the interval plays nothing. One that plays restarts the count.
    if (framesUntilHurtSound > 0) return;
    framesUntilHurtSound = HitFeedback::HURT_SOUND_INTERVAL;
  }
  if (const auto cue = cueOf(event.kind)) audio->playSoundEffect((audio->*cue)());
}

void SoundCues::onFrameDone() {
  if (framesUntilHurtSound > 0) --framesUntilHurtSound;
}
