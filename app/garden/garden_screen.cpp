// garden_screen.cpp: carrying parents over into a new screen.
#include "app/garden/garden_screen.h"

#include <algorithm>

namespace quillora {

void GardenScreen::CarryParentsFrom(GardenScreen& old) {
  old.Stop();
  old.RestoreParents();
  int next = 0;
  for (int i = 0; i < old.Count() && next < Count(); ++i) {
    if (!old.At(i).IsParent()) continue;
    individuals_[next++] = std::move(old.individuals_[i]);
  }
  // The old screen must hold no empty slot when it is destroyed.
  auto& oldSlots = old.individuals_;
  oldSlots.erase(std::remove(oldSlots.begin(), oldSlots.end(), nullptr), oldSlots.end());
}

}  // namespace quillora
