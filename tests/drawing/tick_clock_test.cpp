// tick_clock_test.cpp: ticks of 18.2065 a second, and elapsed time across the counter's wrap.
#include "drawing/tick_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quillora {
namespace {

TEST(TickClock, CountsTicksOf18Point2065ASecond) {
  struct Case {
    int64_t seconds, nanoseconds, ticks;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 54925000, 0},  // just short of 1 / 18.2065 s
      {0, 54926000, 1},
      {1, 0, 18},
      {10000, 0, 182065},
      {9999, 999999999, 182064},
      {100000000, 0, 1820650000},  // three years of uptime
      {4000000000, 500000000, 72826000009},
  };
  for (const Case& c : cases) EXPECT_EQ(TicksFromTime(c.seconds, c.nanoseconds), c.ticks) << c.seconds;
}

TEST(TickClock, ElapsedTimeSurvivesTheWrap) {
  EXPECT_EQ(ElapsedTicks(100, 120), 20);
  EXPECT_EQ(ElapsedTicks(120, 100), -20);
  // INT32_MIN is the reading that follows INT32_MAX, so the difference is one tick.
  EXPECT_EQ(ElapsedTicks(INT32_MAX, INT32_MIN), 1);
  EXPECT_EQ(ElapsedTicks(INT32_MAX - 4, INT32_MIN + 15), 20);

  ManualTickClock clock(INT32_MAX - 1);
  const int32_t start = clock.Now();
  clock.Advance(21);
  EXPECT_EQ(ElapsedTicks(start, clock.Now()), 21);
}

TEST(TickClock, TheRealClockNeverRunsBackward) {
  SteadyTickClock& clock = RealTickClock();
  int32_t last = clock.Now();
  for (int i = 0; i < 1000; ++i) {
    const int32_t now = clock.Now();
    // Two readings may fall within one tick, so a difference of 0 is allowed.
    EXPECT_GE(ElapsedTicks(last, now), 0);
    last = now;
  }
}

}  // namespace
}  // namespace quillora
