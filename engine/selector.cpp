// selector.cpp: weighted choice by running sums.
#include "engine/selector.h"

#include <algorithm>

#include "engine/random.h"

namespace quillora {

void Selector::Clear() {
  count_ = 0;
  lowest_ = 0;
  highest_ = 0;
  sum_ = 0.0f;
  prepared_ = false;
  reachableKnown_ = false;
}

bool Selector::Add(float value, int16_t id) {
  if (count_ >= kCapacity) return false;
  entries_[count_] = {value, id};
  sum_ += value;
  if (count_ > 0) {
    // Ties move both marks to the newest entry.
    if (value <= entries_[lowest_].value) lowest_ = count_;
    if (value >= entries_[highest_].value) highest_ = count_;
  }
  ++count_;
  return true;
}

void Selector::Prepare() {
  float running = 0.0f;
  for (int i = 0; i < count_; ++i) {
    const float weight = entries_[i].value > 0.0f ? entries_[i].value : 0.0f;
    running += weight;
    cumulative_[i] = running;
  }
  total_ = running;
  prepared_ = true;
  reachableKnown_ = false;
}

// The first entry whose running sum reaches the target r * total / 32767, else the last one.
// The running sums never decrease, so the first such entry is found by binary search.
int Selector::EntryForDraw(int r) const {
  if (count_ <= 0) return 0;
  const float product = static_cast<float>(r) * total_;
  const double target = product / 32767.0;
  const float* end = cumulative_.data() + count_;
  const float* found = std::lower_bound(cumulative_.data(), end, target,
                                        [](float sum, double t) { return sum < t; });
  return found == end ? count_ - 1 : static_cast<int>(found - cumulative_.data());
}

int16_t Selector::Select() {
  if (!prepared_) Prepare();
  const int r = Random().Next();
  return entries_[EntryForDraw(r)].id;
}

bool Selector::CanSelect(int entry) {
  if (!prepared_) Prepare();
  if (!reachableKnown_) {
    reachable_.reset();
    for (int r = 0; r <= 32767; ++r) reachable_.set(EntryForDraw(r));
    reachableKnown_ = true;
  }
  return entry >= 0 && entry < count_ && reachable_.test(entry);
}

}  // namespace quillora
