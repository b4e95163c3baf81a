#pragma once

// The commands the GUI's buttons hand to the button handler; the screen files' buttons carry them.
namespace ButtonCommands {
inline constexpr wchar_t EXIT[] = L"Exit";
inline constexpr wchar_t START[] = L"Start";
inline constexpr wchar_t QUIT[] = L"Quit";
inline constexpr wchar_t RESUME[] = L"Resume";
inline constexpr wchar_t GO_TO_MAIN_MENU[] = L"Go To Main Menu";
inline constexpr wchar_t GO_TO_CONTROLS_MENU[] = L"Go To Controls Menu";
inline constexpr wchar_t GO_TO_ABOUT_MENU[] = L"Go To About Menu";
inline constexpr wchar_t GO_TO_OPTIONS_MENU[] = L"Go To Options Menu";
inline constexpr wchar_t GO_TO_RECORDS_MENU[] = L"Go To Records Menu";
inline constexpr wchar_t CONTINUE[] = L"Continue";
inline constexpr wchar_t NEW_GAME[] = L"New Game";
inline constexpr wchar_t TRY_AGAIN[] = L"Try Again";
}  // namespace ButtonCommands
