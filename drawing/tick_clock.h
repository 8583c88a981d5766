// tick_clock.h: the clock that times drawings, in ticks of 18.2065 a second.
#pragma once

#include <cstdint>

namespace quillora {

// Ticks of the time-of-day counter. Elapsed time is the signed difference of two readings,
// taken with ElapsedTicks so that a counter wrapping past the int32 range still gives it.
class TickClock {
 public:
  static constexpr double kTicksPerSecond = 18.2065;

  virtual ~TickClock() = default;
  virtual int32_t Now() = 0;
};

// later - earlier, wrapping like the 32-bit counter itself.
inline int32_t ElapsedTicks(int32_t earlier, int32_t later) {
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// Whole ticks in a time of seconds and nanoseconds (both non-negative).
int64_t TicksFromTime(int64_t seconds, int64_t nanoseconds);

// The real clock: the system's monotonic clock counted in ticks.
class SteadyTickClock : public TickClock {
 public:
  int32_t Now() override;
};

// The process's real clock.
SteadyTickClock& RealTickClock();

// A clock that moves only when told to: for tests and traces.
class ManualTickClock : public TickClock {
 public:
  explicit ManualTickClock(int32_t start = 0) : now_(start) {}
  int32_t Now() override { return now_; }
  void Set(int32_t tick) { now_ = tick; }
  void Advance(int32_t ticks) {
    now_ = static_cast<int32_t>(static_cast<uint32_t>(now_) + static_cast<uint32_t>(ticks));
  }

 private:
  int32_t now_;
};

}  // namespace quillora
