// garden_screen.h: the garden's screen population, which can take over the parents of the screen it replaces.
#pragma once

#include "engine/screen_population.h"

namespace quillora {

class GardenScreen : public ScreenPopulation {
 public:
  using ScreenPopulation::ScreenPopulation;

  // Moves the old screen's parents, each with its pane, into this screen's cells from cell 0
  // on, in the old screen's slot order, until either runs out; the scrawlets they replace are
  // deleted with their panes. The old screen keeps the rest, one slot fewer per moved parent.
  // Parents must be shown in their own panes (no generation with hidden parents running).
  void CarryParentsFrom(GardenScreen& old);
};

}  // namespace quillora
