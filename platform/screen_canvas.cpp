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

ScreenCanvas::ScreenCanvas(int width, int height, const PaneView& view, const BreedParams& params, TickClock& clock)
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
  int slot = screen_ ? screen_->SlotOf(*pane.owner) : -1;
  if (slot < 0) slot = 0;
  // Behind the solo pane the grid's panes are hidden.
  if (!pane.coversWindow && screen_ && screen_->Solo()) return;
  const bool overlap = view_.arrangement == PaneArrangement::kOverlap;
  const bool covers = pane.coversWindow || overlap;
  const CellRect cell = GridCell(slot, view_.rows, view_.columns, image_.width(), image_.height(), covers);
  // A bordered child window: its client area is one pixel in from each side.
  const QRect outer(cell.x, cell.y, cell.width, cell.height);
  const QRect client = outer.adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0) return;

  QPainter painter(&image_);
  if (!covers) PaintPaneBorder(painter, outer);
  // In overlap the drawings of all panes pile up; otherwise each paint starts on a clean pane.
  const bool overlapping = overlap && !pane.coversWindow;
  PaneView view = view_;
  if (pane.coversWindow) view.arrangement = PaneArrangement::kSolo;
  const PanePlace place{GridRow(slot, view_.rows), GridColumn(slot, view_.rows), view_.scale};
  PaintPane(painter, client, *pane.shown, PaintInView(view, place, params_, clock_, !overlapping));
}

}  // namespace quillora
