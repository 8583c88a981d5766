// selector.cpp: weighted choice by running sums.
#include "engine/selector.h"

#include <algorithm>

namespace quillora {

void Selector::Clear() {
  count_ = 0;
  prepared_ = false;
}

bool Selector::Add(float value, int16_t id) {
  if (count_ >= kCapacity) return false;
  entries_[count_++] = {value, id};
  return true;
}

// Method 0: an entry weighs its value when positive, else nothing. A draw r chooses the first
// entry whose running sum of weights reaches the target r * total / 32767, else the last one.
// The target is worked out in double: r * total is then exact, so the target never passes the
// total and a draw of 32767 lands on the last weighted entry, not on a weightless one after it.
// The target grows with r, so each entry is chosen by one run of consecutive draws: its end is
// found by binary search, and the lookup table is filled run by run.
void Selector::Prepare() {
  float running[kCapacity];
  total_ = 0.0f;
  for (int i = 0; i < count_; ++i) {
    total_ += entries_[i].value > 0.0f ? entries_[i].value : 0.0f;
    running[i] = total_;
  }
  auto target = [this](int r) { return static_cast<double>(r) * total_ / 32767.0; };
  int begin = 0;
  for (int entry = 0; entry < count_ && begin <= 32767; ++entry) {
    // The first draw whose target passes this entry's running sum; the last entry takes the rest.
    int end = 32768;
    if (entry < count_ - 1) {
      int low = begin, high = 32768;
      while (low < high) {
        const int middle = (low + high) / 2;
        if (target(middle) > running[entry])
          high = middle;
        else
          low = middle + 1;
      }
      end = low;
    }
    std::fill(entryForDraw_.begin() + begin, entryForDraw_.begin() + end, static_cast<uint8_t>(entry));
    begin = end;
  }
  if (count_ == 0) entryForDraw_.fill(0);
  prepared_ = true;
}

int Selector::EntryForDraw(int r) {
  if (!prepared_) Prepare();
  return entryForDraw_[r & 0x7FFF];
}

}  // namespace quillora
