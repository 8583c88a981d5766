// random.cpp: the process-wide generator and rand(n).
#include "engine/random.h"

#include <chrono>

namespace quillora {

RandomGenerator& Random() {
  static RandomGenerator generator;
  return generator;
}

void SeedRandom(uint32_t seed) { Random().Seed(seed); }

void SeedRandomFromTime() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  SeedRandom(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

int Rand(int n) {
  const uint32_t r = static_cast<uint32_t>(Random().Next());
  // The product wraps like the 32-bit multiply it stands for; the division truncates toward zero.
  const int32_t product = static_cast<int32_t>(r * static_cast<uint32_t>(n));
  return product / 32768;
}

}  // namespace quillora
