// random.h: the process-wide 15-bit generator behind every random draw of the engine and of RAND.
#pragma once

#include <cstdint>

namespace quillora {

// A linear congruential generator with the run-time library's contract: a 32-bit state, each
// draw returning its bits 16..30. One instance serves the whole process, so the order of draws
// is the order in which the algorithms make them.
class RandomGenerator {
 public:
  void Seed(uint32_t seed) { next_ = seed; }
  // One fresh value 0..32767.
  int Next() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ >> 16) & 0x7FFF);
  }
  uint32_t State() const { return next_; }

 private:
  uint32_t next_ = 1;
};

// The one instance; inline so that a draw costs a multiply and an add.
inline RandomGenerator processGenerator;
inline RandomGenerator& Random() { return processGenerator; }

inline void SeedRandom(uint32_t seed) { Random().Seed(seed); }
// Seeds from the time of day, as the garden window does when it is set up.
void SeedRandomFromTime();

// rand(n): floor(r * n / 32768) in wrapping 32-bit signed arithmetic, with r one fresh draw.
// Every call takes a draw, n = 0 included; the result lies in 0..n-1 for 0 < n <= 65536.
inline int Rand(int n) {
  const uint32_t r = static_cast<uint32_t>(Random().Next());
  // The product wraps like the 32-bit multiply it stands for; the division truncates toward zero.
  const int32_t product = static_cast<int32_t>(r * static_cast<uint32_t>(n));
  return product / 32768;
}

}  // namespace quillora
