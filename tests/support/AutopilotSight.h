#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TestEnvironment;

// What the autopilot sees of a frame, and when it gets to see it. A machine's sight is the frame
// as it is: every enemy on screen, fog or not, and the marker wherever it stands. A person's sight
// keeps to what the screen shows (enemies on screen and out of the fog; the marker only while it is
// on screen and lit, or else only the guide arrow's direction, as LevelGuide draws it) and reaches
// the player's decisions a reaction time late: a delay line of the frames seen.
class AutopilotSight {
 public:
  static constexpr size_t MAX_ENEMIES = 32;  // the nearest first are of interest; the rest are left out

  struct Enemy {
    float x = 0.0f;  // world pixels
    float y = 0.0f;
    float velocityX = 0.0f;  // pixels per second
    float velocityY = 0.0f;
  };
  enum class MarkerSight { NONE, SEEN, ARROW };
  struct Frame {
    bool objectiveShown = false;
    bool inProgress = false;
    uint32_t levelLoads = 0;   // the loader's count: a new level when it changes
    int32_t objective = 0;     // the level script's event counter: which marker is sought
    float playerX = 0.0f;      // world pixels
    float playerY = 0.0f;
    int32_t viewX = 0;         // the view's top-left corner, world pixels
    int32_t viewY = 0;
    int32_t ammoInClip = 0;
    int32_t ammoReserve = 0;
    size_t helpersLeft = 0;
    std::array<Enemy, MAX_ENEMIES> enemies{};
    size_t enemyCount = 0;
    MarkerSight marker = MarkerSight::NONE;
    float markerX = 0.0f;      // SEEN: the marker tile's top-left corner, world pixels
    float markerY = 0.0f;
    float arrowAngle = 0.0f;   // ARROW: radians, clockwise from right, in the arrow images' steps
  };

  // A delay of 0 frames with the fog ignored is the machine's sight.
  AutopilotSight(int32_t delayFrames, bool fogHides);
  // Looks at the frame the game shows now and returns the one seen the delay before (the oldest
  // one seen while fewer frames have passed).
  const Frame& look(TestEnvironment& env);

 private:
  void see(TestEnvironment& env, Frame& frame) const;
  void seeEnemies(TestEnvironment& env, Frame& frame) const;
  void seeMarker(TestEnvironment& env, Frame& frame) const;
  bool isVisible(TestEnvironment& env, float x, float y) const;

  const bool fogHides;
  std::vector<Frame> delayLine;  // a ring of delay + 1 frames
  size_t next = 0;
  size_t seen = 0;
};
