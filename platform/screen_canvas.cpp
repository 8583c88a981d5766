// screen_canvas.cpp: painting panes onto the canvas the way the garden window's panes paint.
#include "platform/screen_canvas.h"

#include <QPainter>

#include "drawing/grid_layout.h"
#include "engine/screen_population.h"
#include "platform/pane_painter.h"

namespace quillora {

// A pane on the canvas: it shows one scrawlet and paints it when asked to repaint.
class ScreenCanvas::Pane : public ScrawletPane {
 public:
  Pane(ScreenCanvas& canvas, Scrawlet& ownScrawlet) : canvas_(canvas), owner(&ownScrawlet), shown(&ownScrawlet) {}
  void Repaint() override { canvas_.DrawPane(*this); }
  void RefreshMarks() override {}
  void ShowScrawlet(Scrawlet& scrawlet) override { shown = &scrawlet; }
  void CoverMainWindow() override { coversWindow = true; }

  ScreenCanvas& canvas_;
  Scrawlet* owner;  // the scrawlet whose pane this is
  Scrawlet* shown;
  bool coversWindow = false;
};

ScreenCanvas::ScreenCanvas(int width, int height, const GardenView& view, const BreedParams& params,
                           TickClock& clock)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      view_(view),
      params_(&params),
      clock_(&clock) {
  ClearBackground();
}

ScreenCanvas::~ScreenCanvas() = default;

std::unique_ptr<ScrawletPane> ScreenCanvas::MakePane(Scrawlet& scrawlet) {
  return std::make_unique<Pane>(*this, scrawlet);
}

void ScreenCanvas::ClearBackground() { image_.fill(PaneBackground(view_.reverseNow)); }

void ScreenCanvas::PaintAll(ScreenPopulation& screen) {
  Attach(screen);
  ClearBackground();
  if (Scrawlet* solo = screen.Solo(); solo && solo->pane) {
    // The grid's panes are hidden behind the solo pane.
    solo->pane->Repaint();
    return;
  }
  for (int i = 0; i < screen.Count(); ++i)
    if (screen.At(i).pane) screen.At(i).pane->Repaint();
}

void ScreenCanvas::DrawPane(Pane& pane) {
  // The pane's cell: its owner's slot; the solo pane and overlapping panes cover the window.
  int slot = 0;
  if (screen_)
    for (int i = 0; i < screen_->Count(); ++i)
      if (&screen_->At(i) == pane.owner) slot = i;
  // Behind the solo pane the grid's panes are hidden.
  if (!pane.coversWindow && screen_ && screen_->Solo()) return;
  const bool covers = pane.coversWindow || view_.overlap;
  const CellRect cell = GridCell(slot, view_.rows, view_.columns, image_.width(), image_.height(), covers);
  // A bordered child window: its client area is one pixel in from each side.
  const QRect outer(cell.x, cell.y, cell.width, cell.height);
  const QRect client = outer.adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0) return;

  QPainter painter(&image_);
  if (!covers) PaintPaneBorder(painter, outer);
  // In overlap the drawings of all panes pile up; otherwise each paint starts on a clean pane.
  const bool overlapping = view_.overlap && !pane.coversWindow;
  PanePaint paint;
  paint.mapping.scale = view_.scale;
  paint.mapping.warpToWindow = view_.warpToWindow;
  paint.mapping.display = pane.coversWindow ? PaneArrangement::kSolo
                                            : (overlapping ? PaneArrangement::kOverlap : PaneArrangement::kNormal);
  paint.mapping.rows = view_.rows;
  paint.mapping.columns = view_.columns;
  paint.mapping.row = GridRow(slot, view_.rows);
  paint.mapping.column = GridColumn(slot, view_.rows);
  paint.reverseNow = view_.reverseNow;
  paint.clean = !overlapping;
  paint.antialias = view_.antialias;
  paint.params = params_;
  paint.clock = clock_;
  PaintPane(painter, client, *pane.shown, paint);
}

}  // namespace quillora
