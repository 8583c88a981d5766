// breed_stats.cpp: the census lines of scrawl breed --stats.
#include "tools/scrawl/breed_stats.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace quillora {

BreedStats::BreedStats(std::ostream& out, const PaneView& view, const BreedParams& params, TickClock& clock)
    : out_(out), view_(view), params_(params), clock_(clock) {}

void BreedStats::Record(long long generation, const ScreenPopulation& screen) {
  const ScreenCensus census = TakeScreenCensus(screen, view_, params_, clock_);
  out_ << "generation " << generation << ": " << census.drawn << "/" << census.cells << " cells drew something, "
       << census.distinct << " distinct pictures\n";
  if (generation == 0) return;
  fewestDrawn_ = generations_ == 0 ? census.drawn : std::min(fewestDrawn_, census.drawn);
  fewestDistinct_ = generations_ == 0 ? census.distinct : std::min(fewestDistinct_, census.distinct);
  ++generations_;
  cells_ += census.cells;
  drawn_ += census.drawn;
  distinct_ += census.distinct;
}

void BreedStats::PrintSummary() const {
  if (generations_ == 0 || cells_ == 0) return;
  const auto percent = [this](long long part) {
    return 100.0 * static_cast<double>(part) / static_cast<double>(cells_);
  };
  out_ << "over " << generations_ << " generations: " << std::fixed << std::setprecision(1) << percent(drawn_)
       << "% drew something (fewest " << fewestDrawn_ << "), " << percent(distinct_) << "% distinct (fewest "
       << fewestDistinct_ << ")\n";
  out_ << std::defaultfloat;
}

}  // namespace quillora
