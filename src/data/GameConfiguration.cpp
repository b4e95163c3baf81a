#include "data/GameConfiguration.h"

#include <filesystem>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/PropertyValues.h"
#include "data/WideText.h"

using PropertyValues::integer;

namespace {
// Every key as the file gives it; the font size is checked by the caller that reports it.
GameConfiguration readConfiguration(const std::wstring& fileName) {
  PropertyMap properties;
  GameDataLoader::loadProperties(properties, fileName);
  GameConfiguration configuration;
  configuration.title = PropertyValues::text(properties, L"TITLE");
  configuration.windowIconPath = PropertyValues::text(properties, L"WINDOW_ICON_PATH");
  configuration.fullscreen = PropertyValues::flag(properties, L"USE_FULLSCREEN_MODE", L"true");
  configuration.screenWidth = integer(properties, L"SCREEN_WIDTH");
  configuration.screenHeight = integer(properties, L"SCREEN_HEIGHT");
  configuration.textFontSize = integer(properties, L"TEXT_FONT_SIZE");
  configuration.fontColour = {integer(properties, L"FONT_COLOR_RED"), integer(properties, L"FONT_COLOR_GREEN"),
                              integer(properties, L"FONT_COLOR_BLUE")};
  configuration.colourKey = {integer(properties, L"COLOR_KEY_RED"), integer(properties, L"COLOR_KEY_GREEN"),
                             integer(properties, L"COLOR_KEY_BLUE")};
  configuration.viewportOffsetX = integer(properties, L"VIEWPORT_OFFSET_X");
  configuration.viewportOffsetY = integer(properties, L"VIEWPORT_OFFSET_Y");
  return configuration;
}
}  // namespace

GameConfiguration parseGameConfiguration(const std::wstring& fileName) {
  GameConfiguration configuration = readConfiguration(fileName);
  const int32_t size = configuration.textFontSize;
  if (size <= 0 || size > GameConfiguration::MAX_FONT_SIZE) {
    Log::problem(WideText::narrow(fileName), "TEXT_FONT_SIZE must be 1 to " + std::to_string(GameConfiguration::MAX_FONT_SIZE) +
                                                 "; using " + std::to_string(GameConfiguration::DEFAULT_FONT_SIZE));
    configuration.textFontSize = GameConfiguration::DEFAULT_FONT_SIZE;
  }
  return configuration;
}

bool isUsableGameConfiguration(const std::wstring& fileName) {
  const std::string path = WideText::narrow(fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::problem(path, "game configuration not found");
    return false;
  }
  const GameConfiguration configuration = readConfiguration(fileName);
  if (configuration.screenWidth <= 0 || configuration.screenHeight <= 0) {
    Log::problem(path, "SCREEN_WIDTH and SCREEN_HEIGHT must be positive numbers");
    return false;
  }
  return true;
}
