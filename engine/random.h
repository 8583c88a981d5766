// random.h: the process-wide 15-bit generator behind every random draw of the engine and of RAND.
#pragma once

#include <cstdint>

namespace quillora {

// A linear congruential generator with the run-time library's contract: a 32-bit state, each
// draw returning its bits 16..30. One instance serves the whole process, so the order of draws
// is the order in which the algorithms make them.
class RandomGenerator {
 public:
  // The state after the next draw, and the value that draw returns.
  static constexpr uint32_t Step(uint32_t state) { return state * 1103515245u + 12345u; }
  static constexpr int ValueOf(uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

  void Seed(uint32_t seed) { next_ = seed; }
  // One fresh value 0..32767.
  int Next() {
    next_ = Step(next_);
    return ValueOf(next_);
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

// rand(n) of a draw r: floor(r * n / 32768) in wrapping 32-bit signed arithmetic. The result
// lies in 0..n-1 for 0 < n <= 65536.
constexpr int ScaleDraw(int r, int n) {
  // The product wraps like the 32-bit multiply it stands for; the division truncates toward zero.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(r) * static_cast<uint32_t>(n));
  return product / 32768;
}

// rand(n) with r one fresh draw. Every call takes a draw, n = 0 included.
inline int Rand(int n) { return ScaleDraw(Random().Next(), n); }

// The process generator's state held in a local for a loop that draws at every step: the
// global's every draw would be a store and a load on the chain of multiplies. Code that draws
// through Random() in between must be handed the state (Lend), and the destructor hands it
// back, so the sequence of draws is exactly the process generator's.
class HeldGenerator {
 public:
  HeldGenerator() : state_(Random().State()) {}
  ~HeldGenerator() { Random().Seed(state_); }
  HeldGenerator(const HeldGenerator&) = delete;
  HeldGenerator& operator=(const HeldGenerator&) = delete;

  int Next() {
    state_ = RandomGenerator::Step(state_);
    return RandomGenerator::ValueOf(state_);
  }
  int Rand(int n) { return ScaleDraw(Next(), n); }
  // Runs code that draws through Random(), from this state on, and takes the state it leaves.
  template <typename Code>
  void Lend(Code&& code) {
    Random().Seed(state_);
    code();
    state_ = Random().State();
  }

 private:
  uint32_t state_;
};

}  // namespace quillora
