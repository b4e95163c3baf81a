#pragma once

#include <cstdint>

// How hard a level plays. Normal is the game as designed; Easy and Hard change only what touching
// an enemy costs (and Easy adds a recovery after each loss). The values are those the settings
// file and the replays store.
enum class Difficulty : int32_t { EASY, NORMAL, HARD };
