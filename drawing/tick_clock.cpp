// tick_clock.cpp: the real tick clock over the system's monotonic clock.
#include "drawing/tick_clock.h"

#include <time.h>

#include <chrono>

namespace quillora {

// floor((seconds + nanoseconds / 1e9) * 182065 / 10000), in integers that cannot overflow for
// any uptime: the fraction the inner division drops never reaches a whole tick.
int64_t TicksFromTime(int64_t seconds, int64_t nanoseconds) {
  return (seconds * 182065 + nanoseconds * 182065 / 1000000000) / 10000;
}

int32_t SteadyTickClock::Now() {
#ifdef CLOCK_MONOTONIC_COARSE
  // Drawings read the clock on every loop pass. The coarse monotonic clock, a few
  // milliseconds fine, is far finer than a tick of 55 ms and costs a fifth as much to read.
  timespec now;
  const int64_t ticks = clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0 ? TicksFromTime(now.tv_sec, now.tv_nsec) : 0;
#else
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const int64_t ticks = TicksFromTime(seconds.count(), std::chrono::nanoseconds(since - seconds).count());
#endif
  // The counter wraps like a 32-bit register; ElapsedTicks undoes the wrap.
  return static_cast<int32_t>(static_cast<uint32_t>(ticks));
}

SteadyTickClock& RealTickClock() {
  static SteadyTickClock clock;
  return clock;
}

}  // namespace quillora
