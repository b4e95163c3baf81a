/*
 * Drives SdlTimer with a FakeClock that the tests advance by hand. Each sleep the timer asks for
 * is recorded and moves the clock forward by that amount. Tests call resetTimer, add work time,
 * and then call timeGameLoop, which measures the frame, sleeps out the rest of the integer budget
 * and updates the totals and averages.
 */
#include "platform/SdlTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/FakeClock.h"

namespace {

// The test moves the clock by hand; each sleep moves it by the time slept.
struct TimedClock {
  FakeClock clock;
  std::unique_ptr<SdlTimer> timer = clock.makeTimer();
};

TEST(SdlTimer, SleepsOutTheIntegerBudget) {
  TimedClock timed;
  timed.timer->resetTimer();
  timed.clock.now += 5;
  timed.timer->timeGameLoop();
  // 1000 / 60 is cut to 16 ms, and 16 - 5 = 11 ms of sleep.
  EXPECT_EQ(timed.clock.sleeps, (std::vector<uint32_t>{11}));  // 16 ms budget at 60 fps
  EXPECT_EQ(timed.timer->getWorkTime(), 5u);
  EXPECT_FLOAT_EQ(timed.timer->getLoopSpeedFactor(), 1.0f);
  EXPECT_EQ(timed.timer->getLoopCounter(), 1u);
}

TEST(SdlTimer, SlowFrameDoesNotSleepAndReportsItsSlowness) {
  TimedClock timed;
  timed.timer->resetTimer();
  timed.clock.now += 20;
  timed.timer->timeGameLoop();
  EXPECT_TRUE(timed.clock.sleeps.empty());
  // 20 ms of work is over budget, and 1000 / 20 = 50 potential frames per second.
  EXPECT_EQ(timed.timer->getPotentialFPS(), 50u);
  EXPECT_FLOAT_EQ(timed.timer->getLoopSpeedFactor(), 1.2f);
}

TEST(SdlTimer, ZeroWorkSleepsTheWholeBudget) {
  TimedClock timed;
  timed.timer->resetTimer();
  timed.timer->timeGameLoop();
  // Zero work reports 1000, the rate a 1 ms frame would give.
  EXPECT_EQ(timed.timer->getPotentialFPS(), 1000u);
  EXPECT_EQ(timed.clock.sleeps, (std::vector<uint32_t>{16}));
}

TEST(SdlTimer, SleepCountsTowardsTheNextFramesLoopTime) {
  TimedClock timed;
  timed.timer->resetTimer();
  timed.clock.now += 4;
  timed.timer->timeGameLoop();  // sleeps 12
  timed.clock.now += 6;
  timed.timer->timeGameLoop();
  EXPECT_EQ(timed.timer->getLoopTime(), 18u);  // 12 slept + 6 worked
  EXPECT_EQ(timed.timer->getWorkTime(), 6u);
  // 4 + 18 over both frames; total work is 4 + 6 = 10.
  EXPECT_EQ(timed.timer->getTotalLoopTime(), 22u);
  EXPECT_EQ(timed.timer->getTotalWorkTime(), 10u);
  // 22 ms over 2 frames is 11 ms per frame.
  EXPECT_EQ(timed.timer->getAverageFPS(), 1000u / 11u);
  // Sleeps of 12 and 10 (16 - 6) average to 11.
  EXPECT_EQ(timed.timer->getAverageSleepTime(), 11u);
  // 10 ms of work over 2 frames is 5 ms each, which gives 200.
  EXPECT_EQ(timed.timer->getAveragePotentialFPS(), 200u);
}

TEST(SdlTimer, ClockWrapAroundStillMeasuresTheFrame) {
  TimedClock timed;
  timed.clock.now = 0xFFFFFFFE;
  timed.timer->resetTimer();
  timed.clock.now += 5;  // wraps to 3
  timed.timer->timeGameLoop();
  // Unsigned subtraction across the wrap gives 3 - 0xFFFFFFFE = 5.
  EXPECT_EQ(timed.timer->getWorkTime(), 5u);
  EXPECT_EQ(timed.clock.sleeps, (std::vector<uint32_t>{11}));
}

TEST(SdlTimer, AveragesAreZeroBeforeTheFirstFrameAndTargetRateSetsTheBudget) {
  TimedClock timed;
  timed.timer->resetTimer();
  EXPECT_EQ(timed.timer->getAverageFPS(), 0u);
  EXPECT_EQ(timed.timer->getAveragePotentialFPS(), 0u);
  EXPECT_EQ(timed.timer->getAverageSleepTime(), 0u);
  timed.timer->setTargetFPS(100);
  // 1000 / 100 = 10 and 1000 / 5 = 200.
  EXPECT_EQ(timed.timer->getTargetMillisPerFrame(), 10u);
  timed.timer->setTargetFPS(5);
  EXPECT_EQ(timed.timer->getTargetMillisPerFrame(), 200u);
  // A zero target is not taken, so the earlier 5 remains.
  timed.timer->setTargetFPS(0);
  EXPECT_EQ(timed.timer->getTargetFPS(), 5);
}

}  // namespace
