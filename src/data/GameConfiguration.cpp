/*
 * Builds a GameConfiguration from a property file. Each key is read through PropertyValues, and
 * numbers are held to ranges taken from ValueRanges or from fields read earlier. So the screen
 * size must be read before the viewport offsets, whose bounds it sets. isUsableGameConfiguration
 * is a separate check that the file exists and has a positive screen size; it loads the file into
 * a map of its own.
 */
#include "data/GameConfiguration.h"

#include <filesystem>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyValues.h"
#include "data/ValueRanges.h"
#include "data/WideText.h"

using PropertyValues::integer;

namespace {
using PropertyValues::IntegerRange;

// Reads the three keys prefix+RED, prefix+GREEN and prefix+BLUE, each held to
// ValueRanges::CHANNEL; the prefix "FONT_COLOR_" reads FONT_COLOR_RED, FONT_COLOR_GREEN and
// FONT_COLOR_BLUE.
Colour readColour(PropertyMap& properties, const std::wstring& prefix, const std::wstring& fileName) {
  auto channel = [&](const wchar_t* name) {
    return PropertyValues::integerIn(properties, prefix + name, ValueRanges::CHANNEL, fileName);
  };
  return {channel(L"RED"), channel(L"GREEN"), channel(L"BLUE")};
}
}  // namespace

GameConfiguration parseGameConfiguration(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  GameConfiguration configuration;
  configuration.title = PropertyValues::text(properties, L"TITLE");
  configuration.windowIconPath = PropertyValues::text(properties, L"WINDOW_ICON_PATH");
  configuration.fullscreen = PropertyValues::flag(properties, L"USE_FULLSCREEN_MODE", L"true");
  // A size below 1 stops the game before this (isUsableGameConfiguration); a missing file reads 0.
  const IntegerRange screenSize{0, ValueRanges::MAX_SCREEN_SIZE};
  // Read before the offsets: the already-held width and height are their upper bounds, so with
  // SCREEN_WIDTH 800 a VIEWPORT_OFFSET_X of 900 becomes 800.
  configuration.screenWidth = PropertyValues::integerIn(properties, L"SCREEN_WIDTH", screenSize, fileName);
  configuration.screenHeight = PropertyValues::integerIn(properties, L"SCREEN_HEIGHT", screenSize, fileName);
  configuration.fontColour = readColour(properties, L"FONT_COLOR_", fileName);
  configuration.colourKey = readColour(properties, L"COLOR_KEY_", fileName);
  // The world view starts inside the screen.
  configuration.viewportOffsetX =
      PropertyValues::integerIn(properties, L"VIEWPORT_OFFSET_X", {0, configuration.screenWidth}, fileName);
  configuration.viewportOffsetY =
      PropertyValues::integerIn(properties, L"VIEWPORT_OFFSET_Y", {0, configuration.screenHeight}, fileName);
  // A size past the renderer's limit is held to the limit; one it cannot use at all falls back.
  const int32_t size = integer(properties, L"TEXT_FONT_SIZE");
  // The plain read tells the too-small case apart from the too-large one: a missing key or a value
  // of 0 or -5 gives the default 20 with its own message here.
  if (size <= 0) {
    Log::problem(WideText::narrow(fileName), "TEXT_FONT_SIZE must be 1 to " + std::to_string(GameConfiguration::MAX_FONT_SIZE) +
                                                 "; using " + std::to_string(GameConfiguration::DEFAULT_FONT_SIZE));
    configuration.textFontSize = GameConfiguration::DEFAULT_FONT_SIZE;
  } else {
    // Read a second time, now held to 1..MAX_FONT_SIZE, so that 250 becomes 200 with the range's
    // own line naming the key.
    configuration.textFontSize =
        PropertyValues::integerIn(properties, L"TEXT_FONT_SIZE", {1, GameConfiguration::MAX_FONT_SIZE}, fileName);
  }
  return configuration;
}

bool isUsableGameConfiguration(const std::wstring& fileName) {
  const std::string path = WideText::narrow(fileName);
  std::error_code error;
  // The error_code form reports a failure instead of throwing; a folder of that name is not a
  // regular file and counts as not found.
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::problem(path, "game configuration not found");
    return false;
  }
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  // Only the screen size is checked here; a missing width or height reads as 0 or below and stops
  // the game.
  if (integer(properties, L"SCREEN_WIDTH") <= 0 || integer(properties, L"SCREEN_HEIGHT") <= 0) {
    Log::problem(path, "SCREEN_WIDTH and SCREEN_HEIGHT must be positive numbers");
    return false;
  }
  return true;
}
