#pragma once

#include <string>

// "<prefix>2026-12-12_16-49-14-123<extension>": the local date and time, to the millisecond, for
// the files the game writes into the player's folder (screenshots, replays).
std::string datedName(const std::string& prefix, const std::string& extension);
