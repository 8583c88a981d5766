// generation_schedule.h: which generation each animation tick starts, by the crossover setting.
#pragma once

#include <cstdint>

namespace quillora {

class ScreenPopulation;

// The crossover settings: how crossing and mutating alternate.
enum class CrossoverMode : int16_t { kAllCross = 0, kHalfCross = 1, kOneCross = 2, kNoCross = 3 };

// All Cross crosses every tick; Half Cross alternates crossing and mutating the next parent;
// One Cross mutates each parent in turn, then crosses once; No Cross mutates parent after
// parent for ever.
class GenerationSchedule {
 public:
  struct Decision {
    enum class Kind { kCross, kMutate, kNone } kind;
    int slot;  // the parent to mutate
  };

  // At the start of an animation: the first parent, and no cross before.
  void Restart() {
    currentIndex_ = 0;
    lastWasCross_ = false;
  }
  // Decides the tick's generation and advances past it.
  Decision Next(const ScreenPopulation& screen, CrossoverMode crossover);

 private:
  int currentIndex_ = 0;  // where the next tick looks for a parent to mutate
  bool lastWasCross_ = false;
};

}  // namespace quillora
