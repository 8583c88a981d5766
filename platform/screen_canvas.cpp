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

void ScreenCanvas::ClearBackground() {
  const QColor background = PaneBackground(view_.reverseNow);
  image_.fill(background);
  // Every client area of the grid, and the one of a pane covering the window, is background.
  knownRows_ = view_.rows;
  knownColumns_ = view_.columns;
  const int count = std::max(knownRows_, 1) * std::max(knownColumns_, 1);
  cells_.assign(static_cast<std::size_t>(count), KnownClient{});
  for (int slot = 0; slot < count; ++slot) {
    const CellRect cell = GridCell(slot, knownRows_, knownColumns_, image_.width(), image_.height(), false);
    cells_[static_cast<std::size_t>(slot)] = {
        true,   QRect(cell.x, cell.y, cell.width, cell.height).adjusted(1, 1, -1, -1), background.rgb(), QRect(), false,
        QRect()};
  }
  cover_ = {true, image_.rect().adjusted(1, 1, -1, -1), background.rgb(), QRect(), false, QRect()};
}

void ScreenCanvas::Forget() {
  for (KnownClient& known : cells_) known = {};
  cover_ = {};
}

void ScreenCanvas::Strayed(const QRect& area, int slot) {
  for (std::size_t other = 0; other < cells_.size(); ++other) {
    KnownClient& cell = cells_[other];
    if (!cell.known || static_cast<int>(other) == slot || !cell.client.adjusted(-1, -1, 1, 1).intersects(area))
      continue;
    cell.inked |= area & cell.client;
    cell.frameStrays |= area;
  }
}

void ScreenCanvas::ClearForPaint(QPainter& painter, KnownClient& known, const QRect& client) {
  const QColor background = PaneBackground(view_.reverseNow);
  const bool knownHere = known.known && known.client == client && known.background == background.rgb();
  // Filling only the part that can differ from the background leaves the same pixels.
  const QRect dirty = knownHere ? known.inked & client : client;
  if (!dirty.isEmpty()) painter.fillRect(dirty, background);
  known.known = true;
  known.client = client;
  known.background = background.rgb();
  known.inked = QRect();
}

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
  // In overlap the drawings of all panes pile up; otherwise each paint starts on a clean pane.
  const bool overlapping = overlap && !pane.coversWindow;
  if (view_.rows != knownRows_ || view_.columns != knownColumns_) {
    // Another grid: its cells cross the ones learnt.
    cells_.clear();
    knownRows_ = view_.rows;
    knownColumns_ = view_.columns;
  }
  KnownClient* known = nullptr;
  if (overlapping) {
    Forget();  // the drawing may land anywhere
  } else if (covers) {
    known = &cover_;
    for (KnownClient& other : cells_) other = {};
  } else {
    if (cells_.size() <= static_cast<std::size_t>(slot)) cells_.resize(static_cast<std::size_t>(slot) + 1);
    known = &cells_[static_cast<std::size_t>(slot)];
  }
  if (!covers) {
    if (known != nullptr && known->known && known->framed && known->client == client) {
      // Only where something may have strayed over it can the frame be anything but the frame.
      if (!known->frameStrays.isEmpty()) {
        painter.save();
        painter.setClipRect(known->frameStrays);
        PaintPaneBorder(painter, outer);
        painter.restore();
      }
    } else {
      PaintPaneBorder(painter, outer);
    }
    if (known != nullptr) {
      known->framed = true;
      known->frameStrays = QRect();
    }
  }
  if (known != nullptr) ClearForPaint(painter, *known, client);

  PaneView view = view_;
  if (pane.coversWindow) view.arrangement = PaneArrangement::kSolo;
  const PanePlace place{GridRow(slot, view_.rows), GridColumn(slot, view_.rows), view_.scale};
  const PanePainted painted = PaintPane(painter, client, *pane.shown, PaintInView(view, place, params_, clock_, false));
  if (known != nullptr) {
    known->inked = painted.touched;
    if (!client.contains(painted.strays)) known->frameStrays |= painted.strays;
  }
  if (!covers) {
    // A grid pane's frame and drawing lie under a covering pane's client area, and what its
    // ellipses strayed onto may be its neighbours'.
    if (cover_.known) cover_.inked |= outer | painted.strays;
    if (!painted.strays.isEmpty() && !client.contains(painted.strays)) Strayed(painted.strays, slot);
  }
}

}  // namespace quillora
