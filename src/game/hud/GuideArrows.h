#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class TextureManager;

// A set of arrow images, one per direction: the GUI draws images unturned, so there are
// DIRECTIONS of them clockwise from right, each named by its angle in degrees after a common
// prefix ("textures/gui/guide_arrows/guide_arrow_015.png"). Loaded once a game, with the first
// level (or at their first need when a level was built otherwise), so no frame of play decodes
// them. The level guide's arrows point to the marker, the threat marks' to hidden attackers.
class GuideArrows {
 public:
  static constexpr int32_t DIRECTIONS = 24;
  static inline const std::wstring FOLDER = L"textures/gui/guide_arrows/";
  static inline const std::wstring THREAT_MARKS = L"textures/gui/threat_marks/threat_mark_";

  explicit GuideArrows(std::wstring pathPrefix = FOLDER + L"guide_arrow_") : prefix(std::move(pathPrefix)) {}

  // Loads the images into the GUI's textures the first time; false when one is missing (reported
  // once, at that first time: then no arrow shows).
  bool load(TextureManager& textures);
  // The image of the direction nearest to (dx, dy), screen pixels with y growing downwards.
  uint32_t pointing(float dx, float dy) const;

 private:
  std::wstring prefix;  // of each image's path, before its degrees
  std::array<uint32_t, DIRECTIONS> ids{};
  bool tried = false;
  bool complete = false;
};
