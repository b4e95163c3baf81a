#pragma once

#include <string>

// Finds the game's one font file: the bold monospaced face. The desktop asks fontconfig for it;
// the browser build ships the font itself in its data.
namespace FontFinder {
// The face asked for, as a fontconfig pattern; it names the font in the message when none is found.
inline constexpr const char* FACE = "DejaVu Sans Mono:style=Bold";
// The font file's path; empty when there is none.
std::string find();
}  // namespace FontFinder
