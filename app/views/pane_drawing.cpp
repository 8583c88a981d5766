// pane_drawing.cpp: a pane's paint built from its holder's view.
#include "app/views/pane_drawing.h"

#include "app/views/pane_holder.h"

namespace quillora {

QRect PaneDrawing::Paint(QPainter& painter, const QRect& client, bool clean) const {
  const PanePaint paint = PaintInView(holder_.Modes().view, place_, &holder_.DrawParams(), &holder_.DrawClock(), clean);
  return PaintPane(painter, client, *scrawlet_, paint).touched;
}

QRegion PaneDrawing::PaintOver(QPainter& painter, const QRect& client) const {
  PanePaint paint = PaintInView(holder_.Modes().view, place_, &holder_.DrawParams(), &holder_.DrawClock(), false);
  paint.touchedTiles = true;
  return PaintPane(painter, client, *scrawlet_, paint).touchedRegion;
}

PanePaint PaneDrawing::ExportPaint() const {
  const PaneView shown = holder_.Modes().view;
  PaneView alone;
  alone.warpToWindow = shown.warpToWindow;
  alone.reverseNow = shown.reverseNow;
  return PaintInView(alone, {0, 0, place_.scale}, &holder_.DrawParams(), &holder_.DrawClock());
}

}  // namespace quillora
