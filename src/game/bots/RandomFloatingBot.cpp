/*
 * Builds the common wandering enemy on top of the roaming behaviour, putting its leg bounds in
 * order, and picks the line it shouts on death from the shared random stream.
 */
#include "game/bots/RandomFloatingBot.h"

#include <array>

#include "game/bots/RandomSource.h"

namespace {
uint32_t shortestLeg(uint32_t minimum, uint32_t maximum) { return maximum >= minimum ? minimum : maximum; }

uint32_t longestLeg(uint32_t minimum, uint32_t maximum) {
  // Equal bounds, for example 20 and 20, give legs of 20 to 120 frames rather than one fixed
  // length.
  if (maximum == minimum) return maximum + 100u;
  return maximum > minimum ? maximum : minimum;
}
}  // namespace

RandomFloatingBot::RandomFloatingBot(RandomSource& random, uint32_t minimum, uint32_t maximum, uint32_t magnitude)
    : RoamingBot(random, shortestLeg(minimum, maximum), longestLeg(minimum, maximum), magnitude) {}

RandomFloatingBot::RandomFloatingBot(RandomSource& random, uint32_t minimum, uint32_t maximum, uint32_t magnitude,
                                     float x, float y)
    : RandomFloatingBot(random, minimum, maximum, magnitude) {
  placeAndSeed(x, y);
}

void RandomFloatingBot::think(SpriteManager& sprites, SpriteBodies&) { chaseOrWander(sprites, isPlayerNear(sprites)); }

std::unique_ptr<Bot> RandomFloatingBot::clone() const {
  return std::make_unique<RandomFloatingBot>(random, minCycles, maxCycles, velocityMagnitude);
}

const std::wstring& RandomFloatingBot::getExclamation(RandomSource& random) {
  static const std::array<std::wstring, 5> exclamations{L"WHY?!", L"NOO", L"Ahh~", L"SALVATION", L"Arrgh!"};
  // next() lies in 0..32767, so the remainder picks one of the five lines and draws one value from
  // the stream.
  return exclamations[static_cast<size_t>(random.next() % 5)];
}
