/*
 * Tests `GameAudio` on a real SDL mixer, with output captured through SDL's disk driver by
 * `DiskAudio`. Each `GameAudio` is built from one bank folder, which holds the music and effect
 * `.xwb` sound folders and their `.xsb` cue tables. Tests either play the shipped assets and
 * measure what reached the output file (byte counts, RMS loudness, clipping), or copy selected
 * pieces into a scratch folder. In the scratch tests, each broken or missing entry must give one
 * diagnostic line while the remaining cues still play. Playing state is also checked directly
 * through `Mix_Playing`.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudio.h"
#include "data/WideText.h"
#include "support/DiagnosticsCapture.h"
#include "support/DiskAudio.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Ends in a slash because `gameAudio` appends file names directly.
const std::string assetMusic = std::string(VEXMOOR_ASSETS_DIR) + "/music/";

std::unique_ptr<GameAudio> gameAudio(const std::string& folder) {
  return std::make_unique<GameAudio>(WideText::widen(folder + "Music.xwb"), WideText::widen(folder + "Music.xsb"),
                                     WideText::widen(folder + "SoundEffects.xwb"), WideText::widen(folder + "SoundEffects.xsb"));
}

class GameAudioTest : public ::testing::Test {
 protected:
  // Plays with SDL's disk driver for a moment and returns how many bytes of the output were not
  // silence.
  template <typename Play>
  size_t soundingBytes(Play play) {
    // `DiskAudio` exists before the `GameAudio` opens its device. The inner block destroys the
    // `GameAudio` before the written output is measured.
    const DiskAudio disk(folder / "output.raw");
    {
      auto audio = gameAudio(assetMusic);
      EXPECT_TRUE(audio->hasDevice());
      play(*audio);
      SDL_Delay(400);
    }
    // This guard separates "silent" from "nothing written", so a 0 from the silence case really
    // means silence.
    EXPECT_GT(disk.writtenBytes(), 1000u) << "the disk driver wrote nothing";
    return disk.soundingBytes();
  }

  void writeFile(const std::string& name, const std::string& content) { scratch.write(name, content); }
  void copyAsset(const std::string& name) {
    fs::create_directories((folder / name).parent_path());
    fs::copy_file(assetMusic + name, folder / name);
  }
  // The trailing slash is needed for the same direct concatenation in `gameAudio`.
  std::string bankFolder() const { return folder.string() + "/"; }

  ScratchFolder scratch;
  const fs::path& folder = scratch.folder();
};

TEST_F(GameAudioTest, ShotAndReloadSoundOnTheDeviceAndSilenceOtherwise) {
  EXPECT_EQ(soundingBytes([](GameAudio&) {}), 0u);
  EXPECT_GT(soundingBytes([](GameAudio& audio) { audio.playRifleShotCue(); }), 1000u);
  EXPECT_GT(soundingBytes([](GameAudio& audio) { audio.playReloadCue(); }), 1000u);
}

// The samples the mixer wrote while `play` ran for the time given, through SDL's disk driver.
template <typename Play>
std::vector<int16_t> mixed(const fs::path& file, Play play, uint32_t milliseconds) {
  const DiskAudio disk(file);
  {
    auto audio = gameAudio(assetMusic);
    play(*audio);
    SDL_Delay(milliseconds);
  }
  return disk.samples();
}

// The root mean square of the sounding stretch of the samples (from the first sample not 0),
// relative to full scale.
double soundingRms(const std::vector<int16_t>& samples) {
  // Leading zeros are skipped so the delay before the sound starts does not dilute the loudness.
  // Example: {0, 0, 3, -4} gives sum 25 over 2 samples, so RMS = √12.5 ≈ 3.54, then divided by
  // 32768.
  const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t sample) { return sample != 0; });
  double sum = 0.0;
  for (auto sample = first; sample != samples.end(); ++sample) sum += static_cast<double>(*sample) * *sample;
  // The `max` with 1 keeps all-zero input from dividing by zero; the sum is 0, so the result is 0.
  const auto count = static_cast<double>(std::max<std::ptrdiff_t>(1, samples.end() - first));
  return std::sqrt(sum / count) / 32768.0;
}

TEST_F(GameAudioTest, EveryEffectAtOnceOverTheAmbienceStaysUnderFullScaleWithTheAmbienceWellUnder) {
  const std::vector<int16_t> all = mixed(folder / "all.raw", [](GameAudio& audio) {
    audio.playAmbience();
    // Starts every effect cue index from 0 to 7 at once, on top of the ambience.
    for (uint16_t cue = 0; cue < 8; ++cue) audio.playSoundEffect(cue);
  }, 1800);
  ASSERT_GT(all.size(), 10000u);
  const auto loudest = std::max_element(all.begin(), all.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  // 32767 is the int16 maximum. A sample of -32768 also has an absolute value of at least 32767,
  // so it fails too.
  EXPECT_LT(std::abs(static_cast<int32_t>(*loudest)), 32767) << "a sample reached full scale: the mix clipped";
  // In loudness: the shot over its 0.4 s, the ambience over a second of its loop.
  const double shot = soundingRms(mixed(folder / "shot.raw", [](GameAudio& audio) { audio.playRifleShotCue(); }, 400));
  const double ambience = soundingRms(mixed(folder / "ambience.raw", [](GameAudio& audio) { audio.playAmbience(); }, 1000));
  ASSERT_GT(ambience, 0.0);
  // 20·log10 of an amplitude ratio is in decibels. Example: shot 0.3 and ambience 0.09 give
  // 20·log10(3.33) ≈ 10.5 dB, which passes.
  EXPECT_GE(20.0 * std::log10(shot / ambience), 10.0) << "the ambience is not 10 dB under the shot";
}

TEST_F(GameAudioTest, MenuMusicStartsInTheFirstUpdateAndIsNotRestartedAfterItsStop) {
  const size_t bytes = soundingBytes([](GameAudio& audio) {
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.update();
    EXPECT_TRUE(audio.isMusicPlaying());
    // Lets the menu music sound long enough to reach the output.
    SDL_Delay(200);
    audio.stopMusicCue(audio.getMainMenuMusicCue());
    EXPECT_FALSE(audio.isMusicPlaying());
    // A second update after the stop must not start the music again.
    audio.update();
    EXPECT_FALSE(audio.isMusicPlaying());
  });
  EXPECT_GT(bytes, 1000u);
}

TEST_F(GameAudioTest, AReloadStillSoundingIsCutOffByTheNextReloadOrShot) {
  auto audio = gameAudio(assetMusic);
  ASSERT_TRUE(audio->hasDevice());
  audio->playReloadCue();
  EXPECT_TRUE(audio->isReloadPlaying());
  audio->playReloadCue();
  // `Mix_Playing(-1)` counts every playing channel; a second reload must leave one, not two.
  EXPECT_EQ(Mix_Playing(-1), 1) << "the first reload was not stopped";
  audio->playRifleShotCue();
  EXPECT_FALSE(audio->isReloadPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1) << "the reload was not stopped before the shot";
  audio->playRifleShotCue();
  // Two shots overlap rather than replacing each other.
  EXPECT_EQ(Mix_Playing(-1), 2) << "shots do not cut each other off";
}

TEST_F(GameAudioTest, WithoutADeviceTheGamePlaysOnSilently) {
  // An unknown driver name makes opening the device fail.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no_such_driver");
  DiagnosticsCapture diagnostics;
  auto audio = gameAudio(assetMusic);
  EXPECT_FALSE(audio->hasDevice());
  // Only the fixed start of the line is given; the reason that follows can vary.
  EXPECT_TRUE(diagnostics.reported({"audio: no audio device ("}));
  // Each call must be harmless without a device.
  audio->update();
  audio->playReloadCue();
  audio->playRifleShotCue();
  audio->stopMusicCue(audio->getMainMenuMusicCue());
  EXPECT_FALSE(audio->isMusicPlaying());
}

// A pipe would block the opening for ever: it is refused with one line, and the rest plays.
TEST_F(GameAudioTest, ASoundThatIsAPipeIsSilentWithOneLine) {
  copyAsset("SoundEffects.xwb/RifleShot.wav");
  writeFile("SoundEffects.xsb", "RifleShot:RifleShot.wav\nReload:Reload.wav");
  // The cue table names both sounds, but the reload's path is a pipe rather than a file.
  scratch.makePipe("SoundEffects.xwb/Reload.wav");
  DiagnosticsCapture diagnostics;
  auto audio = gameAudio(bankFolder());
  const std::vector<std::string> lines = diagnostics.take();
  const std::string pipe = bankFolder() + "SoundEffects.xwb/Reload.wav";
  // Exactly one line for the pipe, not one per attempt.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       pipe + ": sound cannot be loaded (is not a regular file); cue \"Reload\" stays silent"),
            1);
  audio->playRifleShotCue();
  EXPECT_TRUE(audio->isEffectPlaying(audio->getRifleShotCue()));
}

TEST_F(GameAudioTest, EachBadBankEntryIsSilentWithOneLineAndTheRestPlays) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // written beside the copied shot
    std::vector<std::string> expectedErrors;
  };
  const std::string shot = "SoundEffects.xwb/RifleShot.wav";
  // The tables below hold only the shot and the reload: every other effect cue is reported missing.
  const std::vector<std::string> otherEffects = {"\"BotHit\"",           "\"BotDeath\"",      "\"PlayerHurt\"",
                                                 "\"ObjectiveReached\"", "\"LevelComplete\"", "\"EmptyClipClick\""};
  // Cases: no music table and no reload file; a music table lacking both music cues and an effects
  // table lacking the reload; blank and CRLF lines giving the same result as the first case; a
  // reload file that is text rather than sound.
  const std::vector<Case> cases = {
      {"missing tables and folders", {{"SoundEffects.xsb", "RifleShot:RifleShot.wav\nReload:Reload.wav"}},
       {"Music.xsb", "Reload.wav"}},
      {"cue not in table",
       {{"SoundEffects.xsb", "RifleShot:RifleShot.wav"}, {"Music.xsb", "Other:x.wav"}},
       {"Music.xwb", "\"Main_Menu_Music\"", "\"In_Game_Ambience\"", "\"Reload\""}},
      {"blank lines name no cue",
       {{"SoundEffects.xsb", "\nRifleShot:RifleShot.wav\r\n\nReload:Reload.wav\n"}},
       {"Music.xsb", "Reload.wav"}},
      {"unreadable sound",
       {{"SoundEffects.xsb", "RifleShot:RifleShot.wav\nReload:Reload.wav"},
        {"SoundEffects.xwb/Reload.wav", "not a sound"}},
       {"Music.xsb", "Reload.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the whole folder keeps one case's files out of the next; `copyAsset` recreates the
    // subfolder.
    fs::remove_all(folder);
    copyAsset(shot);
    for (const auto& [name, content] : c.files) writeFile(name, content);
    DiagnosticsCapture diagnostics;
    auto audio = gameAudio(bankFolder());
    std::vector<std::string> expected = c.expectedErrors;
    // Every case also reports the six effect cues that no table names.
    expected.insert(expected.end(), otherEffects.begin(), otherEffects.end());
    EXPECT_TRUE(diagnostics.reported(expected));
    audio->update();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playReloadCue();
    audio->playRifleShotCue();
    // The reload fails in every case, so only the shot's channel can be playing.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the shot must still play";
  }
}

}  // namespace
