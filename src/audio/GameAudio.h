#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioCueTable.h"

// The game's music and sound effects on SDL2_mixer. Two banks, each a wave bank folder with its
// cue table: the music bank (streamed from its files) and the sound-effects bank (held in memory).
// The menu music starts once, in the first update after its bank is ready; the ambience loops
// while the game asks for it. Without an audio
// device, or with a missing table or sound, the affected cues stay silent and the game goes on.
// One GameAudio exists at a time: the mixer is process-wide.
class GameAudio {
 public:
  static constexpr uint16_t NO_CUE = AudioCueTable::NO_CUE;
  static constexpr int32_t VOLUME_STEPS = 8;  // the master volume goes in eighths of full
  // SDL_mixer's volume (of its 128) at full master volume. The mixer adds its channels and clips
  // the sum: this leaves the headroom for the loudest moment of play, every effect at once over the
  // ambience, to stay under full scale.
  static constexpr int32_t FULL_MIX_VOLUME = 38;

  GameAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
            const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Once per frame, after drawing: starts the menu music when its bank has become ready.
  void update();
  void playSoundEffect(uint16_t cue);
  // Whether the cue's sound, started last, still plays.
  bool isEffectPlaying(uint16_t cue) const;
  // Stops the cue if it is still playing. Stopping "Reload" clears the reload flag.
  void stopSoundEffect(uint16_t cue);
  void stopMusicCue(uint16_t cue);
  // What the player's controls do: a reload still sounding is cut off by a new reload or a shot.
  void playReloadCue() { playAfterReload(reloadCue); }
  void playRifleShotCue() { playAfterReload(rifleShotCue); }
  // Set when "Reload" is played, cleared when it is stopped (not when it ends by itself).
  bool isReloadPlaying() const { return reloadPlaying; }
  bool isMusicPlaying() const;
  // Starts the in-game ambience loop unless it is already the music playing; stops it (and only
  // it).
  void playAmbience();
  void stopAmbience() { stopMusicCue(ambienceCue); }
  bool isAmbiencePlaying() const { return isMusicPlaying() && playingMusicCue == ambienceCue; }
  bool hasDevice() const { return deviceOpen; }
  // The master volume over music and effects: steps up (positive) or down, held to
  // 0..VOLUME_STEPS; a step also ends a mute.
  void stepVolume(int32_t steps);
  void toggleMute();
  // The master, music and effects volumes (each 0..VOLUME_STEPS, held to it) and the mute at once.
  void setVolumes(int32_t master, int32_t music, int32_t effects, bool mute);
  int32_t getVolume() const { return volume; }
  int32_t getMusicVolume() const { return musicVolume; }
  int32_t getEffectsVolume() const { return effectsVolume; }
  bool isMuted() const { return muted; }
  uint16_t getRifleShotCue() const { return rifleShotCue; }
  uint16_t getReloadCue() const { return reloadCue; }
  uint16_t getMainMenuMusicCue() const { return mainMenuMusicCue; }
  uint16_t getAmbienceCue() const { return ambienceCue; }
  uint16_t getBotHitCue() const { return botHitCue; }
  uint16_t getBotDeathCue() const { return botDeathCue; }
  uint16_t getPlayerHurtCue() const { return playerHurtCue; }
  uint16_t getObjectiveReachedCue() const { return objectiveReachedCue; }
  uint16_t getLevelCompleteCue() const { return levelCompleteCue; }
  uint16_t getEmptyClipClickCue() const { return emptyClipClickCue; }

 private:
  struct MixerFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  template <typename Sound>
  using SoundPointer = std::unique_ptr<Sound, MixerFree>;

  // One sound per cue of the table (empty where it would not load), each failure on stderr.
  template <typename Sound, typename Loader>
  static std::vector<SoundPointer<Sound>> loadSounds(const AudioCueTable& table, Loader load);
  void playMusicCue(uint16_t cue);
  void playAfterReload(uint16_t cue);
  void applyVolume() const;
  // The mixer's level (0..MIX_MAX_VOLUME) of music or effects at their own volume under the master.
  int mixerLevel(int32_t ownVolume) const;

  bool deviceOpen = false;
  std::vector<SoundPointer<Mix_Music>> music;
  std::vector<SoundPointer<Mix_Chunk>> effects;
  std::vector<int> effectChannels;  // the mixer channel each effect cue last started on, or -1
  uint16_t playingMusicCue = NO_CUE;
  uint16_t mainMenuMusicCue = NO_CUE;
  uint16_t ambienceCue = NO_CUE;
  uint16_t rifleShotCue = NO_CUE;
  uint16_t reloadCue = NO_CUE;
  uint16_t botHitCue = NO_CUE;
  uint16_t botDeathCue = NO_CUE;
  uint16_t playerHurtCue = NO_CUE;
  uint16_t objectiveReachedCue = NO_CUE;
  uint16_t levelCompleteCue = NO_CUE;
  uint16_t emptyClipClickCue = NO_CUE;
  bool waveBankPrepared = false;  // the music bank is ready and its menu music not yet started
  bool reloadPlaying = false;
  int32_t volume = VOLUME_STEPS;  // the master volume
  int32_t musicVolume = VOLUME_STEPS;
  int32_t effectsVolume = VOLUME_STEPS;
  bool muted = false;
};
