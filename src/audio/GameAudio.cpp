/*
 * Drives SDL_mixer for the game's music and effects banks. The constructor opens the audio device,
 * loads one sound per cue of each bank's table and looks up the named cues it plays. Every later
 * call indexes those lists by cue. Music plays one looping cue at a time, tracked in
 * playingMusicCue. Effects go to any free mixer channel, and that channel is kept per cue so the
 * effect can be checked and stopped. Volume changes recompute both mixer levels from the master
 * and each bank's own volume.
 */
#include "audio/GameAudio.h"

#include <algorithm>

#include <SDL.h>

#include "data/Log.h"
#include "data/MediaFile.h"

namespace {
constexpr int MIXER_RATE = 44100;       // Hz
constexpr int MIXER_CHUNK_SIZE = 1024;  // sample frames per mixing pass: about 23 ms of latency
}  // namespace

GameAudio::GameAudio(const std::wstring& musicWaveBank, const std::wstring& musicSoundBank,
                     const std::wstring& effectsWaveBank, const std::wstring& effectsSoundBank) {
  // Each early return leaves deviceOpen false and every sound list empty. The destructor then
  // skips cleanup, and each play call falls out at its bounds check or its NO_CUE check.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::problem("audio", std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
    return;
  }
  if (Mix_OpenAudio(MIXER_RATE, MIX_DEFAULT_FORMAT, 2, MIXER_CHUNK_SIZE) != 0) {
    Log::problem("audio", std::string("no audio device (") + Mix_GetError() + "); the game plays without sound");
    // The audio subsystem was opened above, so it is shut again before giving up.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  deviceOpen = true;
  applyVolume();  // the mixer's own default, full volume, has no headroom

  const AudioCueTable musicTable(musicWaveBank, musicSoundBank);
  music = loadSounds<Mix_Music>(musicTable, Mix_LoadMUS);
  mainMenuMusicCue = musicTable.findCue("Main_Menu_Music");
  ambienceCue = musicTable.findCue("In_Game_Ambience");
  // If any music cue loaded, update() starts the menu music on the next frame.
  for (const auto& sound : music) waveBankPrepared = waveBankPrepared || sound != nullptr;

  const AudioCueTable effectsTable(effectsWaveBank, effectsSoundBank);
  effects = loadSounds<Mix_Chunk>(effectsTable, Mix_LoadWAV);
  // The -1 means no effect has been started on a channel yet.
  effectChannels.assign(effects.size(), -1);
  rifleShotCue = effectsTable.findCue("RifleShot");
  reloadCue = effectsTable.findCue("Reload");
  botHitCue = effectsTable.findCue("BotHit");
  botDeathCue = effectsTable.findCue("BotDeath");
  playerHurtCue = effectsTable.findCue("PlayerHurt");
  objectiveReachedCue = effectsTable.findCue("ObjectiveReached");
  levelCompleteCue = effectsTable.findCue("LevelComplete");
  emptyClipClickCue = effectsTable.findCue("EmptyClipClick");
}

GameAudio::~GameAudio() {
  if (!deviceOpen) return;
  // The mixer must let go of every sound before the sounds are freed and the device closes.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  music.clear();
  effects.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

template <typename Sound, typename Loader>
std::vector<GameAudio::SoundPointer<Sound>> GameAudio::loadSounds(const AudioCueTable& table, Loader load) {
  std::vector<SoundPointer<Sound>> sounds;
  for (uint16_t cue = 0; cue < table.size(); ++cue) {
    const std::string& path = table.getFilePath(cue);
    if (path.empty()) {
      sounds.emplace_back(nullptr);
      continue;
    }
    if (const std::optional<std::string> why = MediaFile::refusal(path)) {
      Log::problem(path, "sound cannot be loaded (" + *why + "); cue \"" + table.getCueName(cue) + "\" stays silent");
      sounds.emplace_back(nullptr);
      continue;
    }
    // Every branch pushes exactly one entry, even a null one, so sounds[cue] stays aligned with
    // the table's cue index.
    sounds.emplace_back(load(path.c_str()));
    if (!sounds.back()) {
      Log::problem(path, std::string("sound cannot be loaded (") + Mix_GetError() + "); cue \"" + table.getCueName(cue) +
                             "\" stays silent");
    }
  }
  return sounds;
}

void GameAudio::update() {
  if (!waveBankPrepared) return;
  // The flag is cleared before playing, so the menu music is attempted only once, even when its
  // cue is missing and nothing plays.
  waveBankPrepared = false;
  playMusicCue(mainMenuMusicCue);
}

void GameAudio::playMusicCue(uint16_t cue) {
  // The table never holds more than NO_CUE cues, so NO_CUE is always out of range and a cue the
  // table lacked is ignored here. playingMusicCue changes only when the mixer accepts the music.
  if (cue >= music.size() || !music[cue]) return;
  // Music cues loop until stopped.
  if (Mix_PlayMusic(music[cue].get(), -1) == 0) playingMusicCue = cue;
}

void GameAudio::stopMusicCue(uint16_t cue) {
  // Music halts only when this cue is the one playing, so stopping the ambience leaves the menu
  // music running.
  if (cue == NO_CUE || cue != playingMusicCue) return;
  Mix_HaltMusic();
  playingMusicCue = NO_CUE;
}

void GameAudio::playAmbience() {
  if (!isAmbiencePlaying()) playMusicCue(ambienceCue);
}

bool GameAudio::isMusicPlaying() const { return deviceOpen && Mix_PlayingMusic() != 0; }

void GameAudio::playSoundEffect(uint16_t cue) {
  if (cue >= effects.size()) return;
  // The flag is set even when the reload sound failed to load, so the next reload or shot still
  // clears it.
  if (cue == reloadCue) reloadPlaying = true;
  // Mix_PlayChannel returns -1 when no channel is free. That -1 is stored, so isEffectPlaying then
  // reports false.
  if (effects[cue]) effectChannels[cue] = Mix_PlayChannel(-1, effects[cue].get(), 0);
}

bool GameAudio::isEffectPlaying(uint16_t cue) const {
  if (cue >= effects.size() || !effects[cue]) return false;
  // The channel may since have been taken by another sound.
  const int channel = effectChannels[cue];
  return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == effects[cue].get();
}

void GameAudio::stopSoundEffect(uint16_t cue) {
  if (cue >= effects.size()) return;
  if (cue == reloadCue) reloadPlaying = false;
  if (isEffectPlaying(cue)) Mix_HaltChannel(effectChannels[cue]);
  // The channel is forgotten in every case, so a later check cannot match a channel that now plays
  // another sound.
  effectChannels[cue] = -1;
}

void GameAudio::playAfterReload(uint16_t cue) {
  if (reloadPlaying) stopSoundEffect(reloadCue);
  playSoundEffect(cue);
}

void GameAudio::stepVolume(int32_t steps) {
  // Volume 7 stepped by +3 gives 10, which is held to 8; stepped by -9 it would be held to 0.
  volume = std::clamp(volume + steps, 0, VOLUME_STEPS);
  muted = false;
  applyVolume();
}

void GameAudio::toggleMute() {
  muted = !muted;
  applyVolume();
}

void GameAudio::setVolumes(int32_t master, int32_t music, int32_t effects, bool mute) {
  volume = std::clamp(master, 0, VOLUME_STEPS);
  musicVolume = std::clamp(music, 0, VOLUME_STEPS);
  effectsVolume = std::clamp(effects, 0, VOLUME_STEPS);
  muted = mute;
  applyVolume();
}

int GameAudio::mixerLevel(int32_t ownVolume) const {
  // Both volumes at 8 give 38*64/64 = 38; master 4 with own 8 gives 19. Integer division
  // truncates, so master 1 with own 1 gives 38/64 = 0, which is silent.
  return muted ? 0 : FULL_MIX_VOLUME * volume * ownVolume / (VOLUME_STEPS * VOLUME_STEPS);
}

void GameAudio::applyVolume() const {
  if (!deviceOpen) return;
  // Channel -1 sets every effect channel at once. Music has its own separate volume.
  Mix_Volume(-1, mixerLevel(effectsVolume));
  Mix_VolumeMusic(mixerLevel(musicVolume));
}
