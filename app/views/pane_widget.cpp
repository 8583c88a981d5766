// pane_widget.cpp: a pane's paints, on its own area or on the holder's canvas.
#include "app/views/pane_widget.h"

#include <QGuiApplication>
#include <QPainter>
#include <optional>

#include "app/views/pane_holder.h"

namespace quillora {

namespace {

// Shows a cursor while it lives, the previous one again afterwards.
class CursorDuringPaint {
 public:
  explicit CursorDuringPaint(const QCursor& cursor) { QGuiApplication::setOverrideCursor(cursor); }
  ~CursorDuringPaint() { QGuiApplication::restoreOverrideCursor(); }
  CursorDuringPaint(const CursorDuringPaint&) = delete;
  CursorDuringPaint& operator=(const CursorDuringPaint&) = delete;
};

}  // namespace

PaneWidget::PaneWidget(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale)
    : QWidget(parent), holder_(holder), drawing_(holder, scrawlet, {0, 0, scale}) {
  setObjectName(QStringLiteral("QLWindow"));
  setWindowTitle(QStringLiteral("Scrawlet View"));
  // The pane paints its whole area itself, so nothing is erased beneath it; while the panes
  // overlap it paints nothing of its own and the holder's canvas shows through.
  setAttribute(Qt::WA_OpaquePaintEvent, holder.Modes().view.arrangement != PaneArrangement::kOverlap);
}

PaneWidget::~PaneWidget() = default;

void PaneWidget::ShowScrawlet(Scrawlet& scrawlet) {
  drawing_.Show(scrawlet);
  RefreshMarks();
  Invalidate();
}

void PaneWidget::CoverMainWindow() {
  if (QWidget* area = parentWidget()) setGeometry(area->rect());
  raise();
  show();
}

void PaneWidget::ShowCleared() {
  cleared_ = true;
  update();
}

void PaneWidget::Invalidate() {
  cleared_ = false;
  update();
}

void PaneWidget::Repaint() {
  cleared_ = false;
  const PaneModes modes = holder_.Modes();
  if (modes.view.arrangement == PaneArrangement::kOverlap) {
    if (modes.holdPaint) return;
    // Only what the drawing touched needs to reach the screen.
    holder_.ShowCanvas(PaintOntoCanvas());
    return;
  }
  // Invalidate, then update at once: the step returns with its drawing on the screen.
  repaint();
}

QRegion PaneWidget::PaintOntoCanvas() {
  QImage* canvas = holder_.OverlapCanvas();
  const QRect client = geometry().adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0 || canvas == nullptr || canvas->isNull()) return {};
  QPainter painter(canvas);
  return drawing_.PaintOver(painter, client);
}

void PaneWidget::paintEvent(QPaintEvent*) {
  const PaneModes modes = holder_.Modes();
  // While it paints, a pane shows its holder's cursor.
  std::optional<CursorDuringPaint> cursor;
  if (!modes.holdPaint && !modes.animating) cursor.emplace(holder_.PaintCursor());
  if (modes.holdPaint || modes.view.arrangement == PaneArrangement::kOverlap) return;

  QPainter painter(this);
  const QRect client = PaintPaneBorder(painter, rect());
  if (client.isEmpty()) return;
  if (cleared_) {
    // Shown once; any later paint draws the program again.
    cleared_ = false;
    painter.fillRect(client, PaneBackground(modes.view.reverseNow));
    return;
  }
  drawing_.Paint(painter, client, true);
}

}  // namespace quillora
