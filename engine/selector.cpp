// selector.cpp: weighted choice by running sums.
#include "engine/selector.h"

#include "engine/random.h"

namespace quillora {

void Selector::Clear() {
  count_ = 0;
  lowest_ = 0;
  highest_ = 0;
  sum_ = 0.0f;
  prepared_ = false;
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

// Method 0: an entry weighs its value when positive, else nothing. A draw r chooses the first
// entry whose running sum of weights reaches the target r * total / 32767, else the last one.
// The target grows with r, so one merged pass over draws and entries fills the lookup table.
void Selector::Prepare() {
  total_ = 0.0f;
  for (int i = 0; i < count_; ++i) total_ += entries_[i].value > 0.0f ? entries_[i].value : 0.0f;
  int entry = 0;
  float running = count_ > 0 && entries_[0].value > 0.0f ? entries_[0].value : 0.0f;
  for (int r = 0; r <= 32767; ++r) {
    const float product = static_cast<float>(r) * total_;
    const double target = product / 32767.0;
    while (entry < count_ && running < target) {
      ++entry;
      if (entry < count_) running += entries_[entry].value > 0.0f ? entries_[entry].value : 0.0f;
    }
    entryForDraw_[r] = static_cast<uint8_t>(entry < count_ ? entry : (count_ > 0 ? count_ - 1 : 0));
  }
  prepared_ = true;
}

int Selector::EntryForDraw(int r) {
  if (!prepared_) Prepare();
  return entryForDraw_[r & 0x7FFF];
}

int16_t Selector::Select() {
  if (!prepared_) Prepare();
  return entries_[entryForDraw_[Random().Next()]].id;
}

bool Selector::CanSelect(int entry) {
  if (!prepared_) Prepare();
  if (entry < 0 || entry >= count_) return false;
  for (int r = 0; r <= 32767; ++r)
    if (entryForDraw_[r] == entry) return true;
  return false;
}

}  // namespace quillora
