// pane_painter.h: the one way a pane's drawing reaches pixels: the garden's panes, the headless canvas and scrawl png.
#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>

#include "drawing/pane_mapping.h"

class QPainter;

namespace quillora {

class BreedParams;
class Scrawlet;
class TickClock;

// Everything one paint of a pane depends on besides its scrawlet. The mapping's client size is
// taken from the client rectangle given to PaintPane.
struct PanePaint {
  PaneMappingRequest mapping;
  bool reverseNow = false;  // black background, the drawing starts in white
  bool clean = true;        // fill the client area first; false lets drawings pile up
  bool antialias = false;
  bool touchedTiles = false;            // tell what the drawing touched as tiles, too
  const BreedParams* params = nullptr;  // null: the program's own parameters
  TickClock* clock = nullptr;           // null: the real clock
};

// How a holder shows its panes: what the paint of each of them depends on besides the pane's own
// place and its scrawlet. The garden window, its views and the headless canvas each describe
// themselves with one.
struct PaneView {
  PaneArrangement arrangement = PaneArrangement::kNormal;
  int rows = 1, columns = 1;  // the grid the panes are laid out in
  float scale = 400.0f;       // the display's Scale
  bool warpToWindow = true;   // the drawing stretches to the pane's sides
  bool reverseNow = false;    // black background, drawings start in white
  bool antialias = false;
};

// Where one pane stands in its view.
struct PanePlace {
  int row = 0, column = 0;  // its cell, read in overlap
  float scale = 400.0f;     // the scale it paints at (an expanded view zooms its own)
  bool expanded = false;    // the expanded view of one scrawlet: mapped as a lone pane
};

// The paint of one pane of the view, its drawing under these limits and timed by this clock;
// clean false lets the drawing pile up on what is there.
PanePaint PaintInView(const PaneView& view, const PanePlace& place, const BreedParams* params, TickClock* clock,
                      bool clean = true);

struct PanePainted {
  QRect touched;  // the part of the client area the drawing may have changed, painter coordinates
  QRect strays;   // where ellipses may have inked, past the client area too (Qt's stray past the clip)
  // With touchedTiles: the tiles of the client area the drawing may have changed, within touched.
  QRegion touchedRegion;
  PaneMapping mapping;
};

// The background behind every drawing.
QColor PaneBackground(bool reverseNow);

// A bordered pane: draws its frame along the inside of outer and returns its client area, one
// pixel in from each side (empty when outer is too small to have one).
QRect PaintPaneBorder(QPainter& painter, const QRect& outer);

// Runs the scrawlet's program into the client rectangle (painter coordinates): clipped to it,
// the background filled first when clean, mapped by ComputePaneMapping, the first pen and brush
// of the drawing's colour, full screen in the expanded view, timed by the clock. The painter's
// state is as before afterwards.
PanePainted PaintPane(QPainter& painter, const QRect& client, Scrawlet& scrawlet, const PanePaint& paint);

}  // namespace quillora
