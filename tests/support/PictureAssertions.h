#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Checks on pictures for GoogleTest, which say what they found when they fail.

// The image file loads and has exactly this size in pixels.
testing::AssertionResult hasImageSize(const std::wstring& path, int32_t width, int32_t height);
// Every channel of the 0xAARRGGBB pixel is within the tolerance of the expected colour's.
testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance);
