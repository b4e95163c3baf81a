#pragma once

#include <string>
#include <vector>

class GuideArrows;

// What the HUD and the objective screen read of the level last loaded: its objectives' words, the
// images of the guide's arrows and the threat marks, and whether the player lost an invincibility
// with the level before. The game's loader tells it; the readers do not own it.
class LevelBriefing {
 public:
  virtual ~LevelBriefing() = default;
  virtual const std::vector<std::wstring>& getObjectiveTexts() const = 0;
  virtual GuideArrows& getGuideArrows() = 0;
  virtual GuideArrows& getThreatArrows() = 0;
  // Every level starts vulnerable, which the player is told once. Asking clears it.
  virtual bool takeLostInvincibility() = 0;
};
