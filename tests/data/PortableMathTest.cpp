/*
 * Checks that PortableMath's sin, cos and acos stay within a few units in the last place of the C
 * library's results over many pseudo-random inputs. It also checks they give exact results at
 * known points and NaN for inputs outside their domain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "data/PortableMath.h"

namespace {
// How many representable doubles lie between the two.
double unitsApart(double ours, double library) {
  // Equal values return early, which also covers matching infinities, where the subtraction below
  // would give NaN.
  if (ours == library) return 0.0;
  // The difference is divided by the gap to the next double above the library's value, one unit in
  // the last place at that size.
  return std::fabs(ours - library) / std::fabs(std::nextafter(library, INFINITY) - library);
}

// Angles over the range play meets and past it, from a fixed sequence: the C library is the yardstick.
TEST(PortableMath, AgreesWithTheCLibraryWithinAFewUnitsInTheLastPlace) {
  uint32_t state = 7;
  // A linear congruential generator with a fixed seed makes every run test the same inputs.
  // Dividing the state by 2^32 gives values in [0, 1).
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state / 4294967296.0;
  };
  for (int i = 0; i < 200000; ++i) {
    // Angles cover [-40, 40) radians.
    const double angle = next() * 80.0 - 40.0;
    const double cosine = next() * 2.0 - 1.0;
    ASSERT_LE(unitsApart(PortableMath::sin(angle), std::sin(angle)), 2.0) << "sin " << angle;
    ASSERT_LE(unitsApart(PortableMath::cos(angle), std::cos(angle)), 2.0) << "cos " << angle;
    // acos is allowed a wider margin of 6 units.
    ASSERT_LE(unitsApart(PortableMath::acos(cosine), std::acos(cosine)), 6.0) << "acos " << cosine;
  }
}

TEST(PortableMath, ExactWhereTheAnswerIs) {
  struct Case {
    double got;
    double expected;
  };
  const Case cases[] = {{PortableMath::sin(0.0), 0.0},          {PortableMath::cos(0.0), 1.0},
                        {PortableMath::acos(1.0), 0.0},         {PortableMath::acos(-1.0), std::numbers::pi},
                        {PortableMath::sin(-0.0), -0.0}};
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked separately here.
  EXPECT_TRUE(std::signbit(PortableMath::sin(-0.0)));
}

TEST(PortableMath, NoValueGivesNaN) {
  for (const double x : {static_cast<double>(INFINITY), -static_cast<double>(INFINITY), static_cast<double>(NAN)}) {
    EXPECT_TRUE(std::isnan(PortableMath::sin(x)));
    EXPECT_TRUE(std::isnan(PortableMath::cos(x)));
  }
  // 1.0000001 lies just past acos's domain of [-1, 1].
  for (const double x : {1.0000001, -1.5, static_cast<double>(NAN)}) EXPECT_TRUE(std::isnan(PortableMath::acos(x)));
}
}  // namespace
