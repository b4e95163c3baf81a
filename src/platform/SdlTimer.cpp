/*
 * Keeps the game loop at a target frame rate. timeGameLoop is called once a frame: it measures the
 * frame against the clock, sleeps off whatever is left of the frame's milliseconds, and adds to
 * running totals that the averages are read from. Call resetTimer before the first frame, because
 * the first measurement is taken from the start times it sets.
 */
#include "platform/SdlTimer.h"

#include <SDL.h>

#include <utility>

SdlTimer::SdlTimer() : SdlTimer(systemClock(), systemSleeper()) {}

SdlTimer::Clock SdlTimer::systemClock() {
  return [] { return static_cast<uint32_t>(SDL_GetTicks()); };
}

SdlTimer::Sleeper SdlTimer::systemSleeper() {
#ifdef __EMSCRIPTEN__
  // The browser's main loop paces the frames; a sleep inside one would only block the page.
  return [](uint32_t) {};
#else
  return [](uint32_t ms) { SDL_Delay(ms); };
#endif
}

SdlTimer::SdlTimer(Clock clockSource, Sleeper sleepCall)
    : clock(std::move(clockSource)), sleeper(std::move(sleepCall)) {
  timerResolution = getMinSystemTimerResolution();
}

uint32_t SdlTimer::getAveragePotentialFPS() const {
  if (loopCounter == 0) return 0;
  // The average is taken in floating point. For example, 50 ms of work over 4 frames is 12.5 ms,
  // giving 80 frames a second; an average under 1 ms reports 1000.
  const float average = static_cast<float>(static_cast<double>(totalWorkTime) / loopCounter);
  const auto whole = static_cast<uint32_t>(average);
  if (whole == 0) return 1000;
  return static_cast<uint32_t>(1000.0f / average);
}

uint32_t SdlTimer::getAverageFPS() const {
  if (loopCounter == 0) return 0;
  // This is an integer average: 70 ms over 4 frames is 17 ms, so it reports 58.
  const uint32_t average = totalLoopTime / loopCounter;
  return average == 0 ? 1000 : 1000 / average;
}

uint32_t SdlTimer::getAverageSleepTime() const {
  return loopCounter == 0 ? 0 : totalSleepTime / loopCounter;
}

void SdlTimer::resetTimer() {
  gameLoopStartTime = clock();
  sleepEndTime = clock();
  loopCounter = 0;
  totalLoopTime = 0;
  totalWorkTime = 0;
  totalSleepTime = 0;
  fps = 0;
  potentialFPS = 0;
}

void SdlTimer::timeGameLoop() {
  gameLoopEndTime = clock();
  loopTime = gameLoopEndTime - gameLoopStartTime;
  // The next frame starts now: the sleep below counts towards its loop time.
  gameLoopStartTime = clock();
  totalLoopTime += loopTime;
  workTime = gameLoopEndTime - sleepEndTime;
  totalWorkTime += workTime;
  fps = loopTime == 0 ? 1000 : 1000 / loopTime;
  potentialFPS = workTime == 0 ? 1000 : 1000 / workTime;
  // With a 16 ms frame, 10 ms of work sleeps 6 ms and runs at full speed. 20 ms of work gives 50
  // potential frames a second and a speed factor of 60 / 50 = 1.2.
  if (targetMillisPerFrame > workTime) {
    sleepTime = targetMillisPerFrame - workTime;
    totalSleepTime += sleepTime;
    sleeper(sleepTime);
    loopSpeedFactor = 1.0f;
  } else {
    sleepTime = 0;
    loopSpeedFactor = static_cast<float>(static_cast<double>(targetFPS) / potentialFPS);
  }
  sleepEndTime = clock();
  ++loopCounter;
}

void SdlTimer::setTargetFPS(int32_t rate) {
  if (rate <= 0) return;  // a zero rate would divide by zero; callers keep 5..100
  targetFPS = rate;
  // Integer division: a rate of 60 gives 16 ms and a rate of 7 gives 142 ms.
  targetMillisPerFrame = static_cast<uint32_t>(1000 / rate);
}
