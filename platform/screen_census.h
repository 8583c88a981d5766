// screen_census.h: how many cells of a screen draw something and how many distinct pictures they show.
#pragma once

#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "platform/screen_canvas.h"

namespace quillora {

class ScreenPopulation;

// Every cell is drawn alone at this size, square, so that screens of any grid and window size
// are measured alike.
inline constexpr int kCensusPictureSize = 64;
// A cell drew something when at least this many of its pixels (1% of the picture) differ
// visibly from the background; a dot or a stray short line does not count.
inline constexpr int kCensusMinimumInk = kCensusPictureSize * kCensusPictureSize / 100;
// A pixel differs visibly when one of its channels is this far from the background's.
inline constexpr int kCensusInkContrast = 32;

struct ScreenCensus {
  int cells = 0;
  int drawn = 0;     // cells that drew something
  int distinct = 0;  // different pictures among the cells that drew something
};

// Counts what the cells show: a cell's display copy while hidden parents are bred, else its own
// scrawlet. The view gives the background (reverseNow), the scale and "Warp to window?".
ScreenCensus TakeScreenCensus(const ScreenPopulation& screen, const PaneView& view, const BreedParams& params,
                              TickClock& clock);

}  // namespace quillora
