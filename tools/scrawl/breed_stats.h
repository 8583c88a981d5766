// breed_stats.h: scrawl breed --stats: a census of the grid after every generation, and a summary.
#pragma once

#include <iosfwd>

#include "platform/screen_census.h"

namespace quillora {

// Prints, for generation 0 (the screen as read) and every generation bred after it, one line
//   generation G: D/C cells drew something, P distinct pictures
// and at the end one summary line over the bred generations:
//   over N generations: D% drew something (fewest D), P% distinct (fewest P)
// where the percentages are of all cells of all bred generations.
class BreedStats {
 public:
  BreedStats(std::ostream& out, const PaneView& view, const BreedParams& params, TickClock& clock);

  void Record(long long generation, const ScreenPopulation& screen);
  void PrintSummary() const;

 private:
  std::ostream& out_;
  PaneView view_;
  const BreedParams& params_;
  TickClock& clock_;
  long long generations_ = 0;  // bred generations recorded (generation 0 is not counted)
  long long cells_ = 0, drawn_ = 0, distinct_ = 0;
  int fewestDrawn_ = 0, fewestDistinct_ = 0;
};

}  // namespace quillora
