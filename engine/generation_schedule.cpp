// generation_schedule.cpp: the tick's choice between crossing and mutating the next parent.
#include "engine/generation_schedule.h"

#include "engine/screen_population.h"

namespace quillora {

namespace {

int AdvanceToParent(const ScreenPopulation& screen, int index) {
  while (index < screen.Count() && !screen.At(index).IsParent()) ++index;
  return index;
}

}  // namespace

GenerationSchedule::Decision GenerationSchedule::Next(const ScreenPopulation& screen, CrossoverMode crossover) {
  const int cells = screen.Count();
  currentIndex_ = AdvanceToParent(screen, currentIndex_);
  const bool cross = crossover == CrossoverMode::kAllCross ||
                     (crossover == CrossoverMode::kHalfCross && !lastWasCross_) ||
                     (crossover == CrossoverMode::kOneCross && !lastWasCross_ && currentIndex_ == cells);
  if (cross) {
    lastWasCross_ = true;
    return {Decision::Kind::kCross, -1};
  }
  if (currentIndex_ >= cells) currentIndex_ = AdvanceToParent(screen, 0);
  // Parents may have been unmarked since the animation started: then there is none to mutate.
  if (currentIndex_ >= cells) return {Decision::Kind::kNone, -1};
  const int slot = currentIndex_++;
  lastWasCross_ = false;
  return {Decision::Kind::kMutate, slot};
}

}  // namespace quillora
