// selector.h: a table of scored entries with a random choice weighted by score.
#pragma once

#include <array>
#include <cstdint>

#include "engine/random.h"

namespace quillora {

// Entries carry a value and an id; Select draws an entry with chance proportional to its
// value (method 0: values of 0 or less weigh nothing). The function set draws every random
// primitive through one of these; the screen population draws parents through another.
class Selector {
 public:
  static constexpr int kCapacity = 200;

  void Clear();
  // Returns false, adding nothing, when the table is full.
  bool Add(float value, int16_t id);
  // One draw of the generator; returns the id of the chosen entry (entry 0 when empty). Inline:
  // the generator's redraw loops make many draws in a row.
  int16_t Select() { return IdForDraw(Random().Next()); }

  int Count() const { return count_; }
  int16_t IdAt(int entry) const { return entries_[entry].id; }
  float ValueAt(int entry) const { return entries_[entry].value; }

  // The entry a draw of r (0..32767) chooses.
  int EntryForDraw(int r);

 protected:
  // The id of the entry a draw of r (0..32767) chooses.
  int16_t IdForDraw(int r) {
    if (!prepared_) Prepare();
    return entries_[entryForDraw_[r]].id;
  }

 private:
  struct Entry {
    float value;
    int16_t id;
  };

  void Prepare();

  std::array<Entry, kCapacity> entries_{};
  bool prepared_ = false;
  int count_ = 0;
  float total_ = 0.0f;
  // The generator has only 32768 values, so the entry each value chooses is worked out once
  // per table fill: a choice is then one lookup rather than a walk over the entries.
  std::array<uint8_t, 32768> entryForDraw_{};
  static_assert(kCapacity <= 256, "entry indices are stored in a byte");
};

}  // namespace quillora
