// pane_drawing.h: PaneDrawing, one scrawlet drawn for its holder at its place in the holder's view.
#pragma once

#include <QRect>
#include <QRegion>

#include "platform/pane_painter.h"

class QPainter;

namespace quillora {

class PaneHolder;
class Scrawlet;

// What every window that shows a scrawlet paints it with: the grid's panes, the card's drawing,
// the mirrors' panes and the expanded view. Nothing is cached: each paint runs the program again,
// mapped for the pane's place and the holder's view, under the holder's limits and clock.
class PaneDrawing {
 public:
  PaneDrawing(PaneHolder& holder, Scrawlet& scrawlet, PanePlace place)
      : holder_(holder), scrawlet_(&scrawlet), place_(place) {}

  Scrawlet& Shown() const { return *scrawlet_; }
  void Show(Scrawlet& scrawlet) { scrawlet_ = &scrawlet; }
  PanePlace& Place() { return place_; }
  const PanePlace& Place() const { return place_; }

  // Runs the program into the client rectangle (painter coordinates), on a clean background or
  // over what is there; returns the part of it the drawing may have changed.
  QRect Paint(QPainter& painter, const QRect& client, bool clean) const;
  // Runs the program over what the client rectangle holds; returns the tiles of it the drawing
  // may have changed, which cover far less than one rectangle when the drawing wanders.
  QRegion PaintOver(QPainter& painter, const QRect& client) const;
  // What an exported picture of the drawing shows: the scrawlet alone at the drawing's scale, in
  // the holder's colours and warp.
  PanePaint ExportPaint() const;

 private:
  PaneHolder& holder_;
  Scrawlet* scrawlet_;  // shown, not owned
  PanePlace place_;
};

}  // namespace quillora
