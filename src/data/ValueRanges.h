#pragma once

#include <cstdint>

#include "data/PropertyValues.h"

// What a real level or screen can use of each kind of number in a data file. Every number is held
// to its range when the file is parsed, so the arithmetic that follows (a drawing position plus
// half a width, a screen size minus an offset, a distance squared) stays far from overflow.
namespace ValueRanges {
// Pixels, either side of the origin: a few million, far past any level (1024 tiles of 1024 pixels)
// and far below the 32-bit limit even when two are added or one is doubled.
constexpr int32_t MAX_COORDINATE = 4'000'000;
constexpr PropertyValues::IntegerRange COORDINATE{-MAX_COORDINATE, MAX_COORDINATE};
constexpr PropertyValues::IntegerRange SIZE{0, MAX_COORDINATE};  // pixels
constexpr PropertyValues::IntegerRange DEPTH{-1'000'000, 1'000'000};  // z: only its order counts
constexpr PropertyValues::IntegerRange CHANNEL{0, 255};  // a colour channel or an alpha
// The game's own pixels across or down; past a 16K display nothing is gained.
constexpr int32_t MAX_SCREEN_SIZE = 16384;
// Pixels a frame, and pixels a frame per frame.
constexpr PropertyValues::RealRange SPEED{-10'000.0f, 10'000.0f};
}  // namespace ValueRanges
