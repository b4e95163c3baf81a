#pragma once

// The files the game opens by name, relative to its content folder; every other file is named by
// one of these, directly or through the files they name.
namespace ContentFiles {
inline constexpr wchar_t CONFIGURATION[] = L"data/VexmoorGameInit.txt";
inline constexpr wchar_t LEVEL_LIST[] = L"data/levels/VexmoorGameLEVELSInit.txt";
inline constexpr wchar_t GUI[] = L"data/GUI/VexmoorGameGUIInit.txt";
inline constexpr wchar_t CHAT_LINES[] = L"data/levels/ZombieChat.txt";
// Sound banks: a wave bank folder and its cue table.
inline constexpr wchar_t MUSIC_WAVE_BANK[] = L"music/Music.xwb";
inline constexpr wchar_t MUSIC_CUE_TABLE[] = L"music/Music.xsb";
inline constexpr wchar_t EFFECTS_WAVE_BANK[] = L"music/SoundEffects.xwb";
inline constexpr wchar_t EFFECTS_CUE_TABLE[] = L"music/SoundEffects.xsb";
}  // namespace ContentFiles
