#pragma once

#include "data/Colour.h"

// The colours of the texts the HUD, the cards and the screens show, each named once, so a shade
// changes in one place.
namespace Palette {
// Headings, the keys of the key list, new bests, the level's title, a returning player's welcome.
inline constexpr Colour AMBER{232, 192, 104};
// Words on a card: the objective's text, what a key does.
inline constexpr Colour PALE_SAGE{214, 222, 204};
// Hints: the objective card's prompt, a key binding not set.
inline constexpr Colour DIM_SAGE{150, 160, 146};
// Figures and plain lines: records, results, the level's objective, a new player's welcome.
inline constexpr Colour PALE_GREY{235, 235, 235};
// The records' heading and the levels not finished yet.
inline constexpr Colour DIM_GREY{160, 160, 160};
// The menus' rows, and the chosen one.
inline constexpr Colour MENU_TEXT{220, 225, 210};
inline constexpr Colour MENU_CHOSEN{240, 190, 90};
// The chat box's lines.
inline constexpr Colour CHAT_RED{255, 76, 80};
// A bot's shout when it is hit.
inline constexpr Colour SHOUT_RED{255, 50, 40};
// The player's messages, and a block of lines before it is coloured.
inline constexpr Colour WHITE{255, 255, 255};
// The play readouts: the bots left, the ammunition, the hit points.
inline constexpr Colour BOTS_GREEN{128, 255, 128};
inline constexpr Colour AMMO_YELLOW{255, 255, 128};
inline constexpr Colour HIT_POINTS_WHITE{255, 255, 254};
}  // namespace Palette
