// screen_canvas.cpp: painting panes onto the canvas the way the garden window's panes paint.
#include "platform/screen_canvas.h"

#include <QPainter>

#include "drawing/evaluator.h"
#include "drawing/grid_layout.h"
#include "drawing/pane_mapping.h"
#include "engine/screen_population.h"
#include "platform/painter_surface.h"

namespace quillora {

// A pane on the canvas: it shows one scrawlet and paints it when asked to repaint.
class ScreenCanvas::Pane : public ScrawletPane {
 public:
  Pane(ScreenCanvas& canvas, Scrawlet& owner) : canvas_(canvas), owner(&owner), shown(&owner) {}
  void Repaint() override { canvas_.PaintPane(*this); }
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

void ScreenCanvas::ClearBackground() { image_.fill(view_.reverseNow ? Qt::black : Qt::white); }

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

void ScreenCanvas::PaintPane(Pane& pane) {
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
  if (!covers) {
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
  }
  painter.setClipRect(client);
  painter.translate(client.topLeft());
  // In overlap the drawings of all panes pile up; otherwise each paint starts on a clean pane.
  const bool overlapping = view_.overlap && !pane.coversWindow;
  if (!overlapping)
    painter.fillRect(QRect(QPoint(0, 0), client.size()), view_.reverseNow ? Qt::black : Qt::white);

  PaneMappingRequest request;
  request.clientWidth = client.width();
  request.clientHeight = client.height();
  request.scale = view_.scale;
  request.warpToWindow = view_.warpToWindow;
  request.display = pane.coversWindow ? PaneDisplay::kSolo
                                      : (overlapping ? PaneDisplay::kOverlap : PaneDisplay::kNormal);
  request.rows = view_.rows;
  request.columns = view_.columns;
  request.row = GridRow(slot, view_.rows);
  request.column = GridColumn(slot, view_.rows);
  const PaneMapping mapping = ComputePaneMapping(request);

  PainterSurface::Options options;
  options.antialias = view_.antialias;
  options.color = view_.reverseNow ? 0xFFFFFFu : 0u;  // the first pen and brush
  PainterSurface surface(painter, mapping.device, options);
  DrawOptions draw;
  draw.params = params_;
  draw.reverseNow = view_.reverseNow;
  draw.clock = clock_;
  Draw(*pane.shown, surface, draw);
}

}  // namespace quillora
