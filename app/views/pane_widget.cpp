// pane_widget.cpp: a pane's paints, on its own area or on the holder's canvas.
#include "app/views/pane_widget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QPainter>
#include <optional>
#include <utility>

#include "app/views/pane_program_file.h"
#include "app/views/pane_holder.h"
#include "platform/carried_program.h"
#include "platform/file_drops.h"
#include "platform/scrawlet_file.h"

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
  // Whether a drop is taken is the holder's to say when one comes.
  setAcceptDrops(true);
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

std::string PaneWidget::DroppedProgramPath(const QMimeData* offered) const {
  if (!holder_.TakesDroppedPrograms()) return {};
  const std::string path = DroppedLocalFile(offered);
  return IsScrawletFilePath(path) && ScreenCarriedBy(path).empty() ? path : std::string();
}

void PaneWidget::dragEnterEvent(QDragEnterEvent* event) {
  // A picture is read once, when the drag comes in.
  offeredProgram_ = DroppedProgramPath(event->mimeData());
  AnswerDrop(*event, !offeredProgram_.empty());
}

void PaneWidget::dragMoveEvent(QDragMoveEvent* event) {
  AnswerDrop(*event, !offeredProgram_.empty() && holder_.TakesDroppedPrograms());
}

void PaneWidget::dropEvent(QDropEvent* event) {
  const std::string path = holder_.TakesDroppedPrograms() ? std::exchange(offeredProgram_, std::string()) : "";
  if (!AnswerDrop(*event, !path.empty())) return;
  // Read once the drop is over, so that the program it came from is not kept waiting by a
  // message box about a file that does not read.
  QMetaObject::invokeMethod(
      this,
      [this, path] {
        if (LoadProgramFile(holder_, Shown(), path)) Invalidate();
      },
      Qt::QueuedConnection);
}

}  // namespace quillora
