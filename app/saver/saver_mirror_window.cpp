// saver_mirror_window.cpp: the mirrors' layout rules, their panes following the saver's panes, and their painting.
#include "app/application/tql_app.h"
#include "app/saver/saver_mirror_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/garden/tql_window.h"
#include "app/saver/saver_input_gate.h"

namespace quillora {

namespace {

int MapEdge(int edge, int from, int to) {
  if (from <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(edge) * to + from / 2) / from);
}

}  // namespace

QRect MapToArea(const QRect& rect, QSize from, QSize to) {
  const int left = MapEdge(rect.left(), from.width(), to.width());
  const int top = MapEdge(rect.top(), from.height(), to.height());
  const int right = MapEdge(rect.left() + rect.width(), from.width(), to.width());
  const int bottom = MapEdge(rect.top() + rect.height(), from.height(), to.height());
  return {left, top, right - left, bottom - top};
}

std::vector<QRect> SaverScreens(const QRect& primary, const std::vector<QRect>& screens) {
  std::vector<QRect> covered{primary};
  for (const QRect& screen : screens) {
    if (screen.isEmpty() || std::find(covered.begin(), covered.end(), screen) != covered.end()) continue;
    covered.push_back(screen);
  }
  return covered;
}

MirrorPane::MirrorPane(PaneHolder& holder, QWidget* parent, PaneWidget& original)
    : PaneWidget(holder, parent, original.Shown(), original.Scale()), original_(&original) {
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setMouseTracking(true);
  original.installEventFilter(this);
  Follow();
}

void MirrorPane::Detach() {
  if (original_) original_->removeEventFilter(this);
  original_ = nullptr;
  hide();
  deleteLater();
}

void MirrorPane::Follow() {
  if (!original_) return;
  auto* mirror = static_cast<SaverMirrorWindow*>(parentWidget());
  drawing_.Show(original_->Shown());
  SetCell(original_->Row(), original_->Column());
  SetScale(original_->Scale());
  setGeometry(MapToArea(original_->geometry(), mirror->GardenSize(), mirror->size()));
  setVisible(!original_->isHidden());
}

bool MirrorPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == original_.data()) {
    switch (event->type()) {
      case QEvent::Paint:
        // Seen before the original paints: a pane about to show only the background does so here too.
        Follow();
        if (original_->ShowsCleared())
          ShowCleared();
        else
          Invalidate();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: Follow(); break;
      default: break;
    }
  }
  return PaneWidget::eventFilter(watched, event);
}

void MirrorPane::paintEvent(QPaintEvent* event) {
  if (!original_) return;
  drawing_.Show(original_->Shown());
  PaneWidget::paintEvent(event);
}

SaverMirrorWindow::SaverMirrorWindow(TQLWindow& garden, const QRect& screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      garden_(garden) {
  setObjectName(QStringLiteral("QuilloraScreenSaverMirror"));
  setWindowTitle(garden.windowTitle());
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::BlankCursor);
  setGeometry(screen);
  garden.Area()->installEventFilter(this);
}

MirrorPane& SaverMirrorWindow::AddPane(PaneWidget& original) { return *new MirrorPane(*this, this, original); }

std::vector<MirrorPane*> SaverMirrorWindow::Panes() const {
  // MirrorPane has no meta-object of its own, so findChildren would take any widget for one.
  std::vector<MirrorPane*> panes;
  for (QObject* child : children())
    if (auto* pane = dynamic_cast<MirrorPane*>(child)) panes.push_back(pane);
  return panes;
}

QSize SaverMirrorWindow::GardenSize() const { return garden_.Area()->size(); }

PaneModes SaverMirrorWindow::Modes() const { return garden_.Modes(); }
QCursor SaverMirrorWindow::PaintCursor() { return Qt::BlankCursor; }
PaneHolder& SaverMirrorWindow::DrawingOwner() const { return garden_; }
QWidget* SaverMirrorWindow::DialogOwner() { return &garden_; }

bool SaverMirrorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == garden_.Area()) {
    if (event->type() == QEvent::Paint)
      update(MapToArea(static_cast<QPaintEvent*>(event)->rect(), GardenSize(), size()).adjusted(-1, -1, 1, 1));
    else if (event->type() == QEvent::Resize)
      for (MirrorPane* pane : Panes()) pane->Follow();
  }
  return QWidget::eventFilter(watched, event);
}

void SaverMirrorWindow::closeEvent(QCloseEvent* event) {
  // The saver hides its mirrors as it closes; a close from anywhere else (a window manager's
  // request, spontaneous, or a compositor's, which Qt's Wayland plugin hands on as a plain close)
  // is the user's input.
  if (const TQLApp* app = TQLApp::Instance(); app && app->ClosesMainWindow()) return;
  event->ignore();
  if (SaverInputGate* gate = SaverInputGate::Current()) gate->SaverInput();
}

void SaverMirrorWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), garden_.BackgroundColor());
  // The overlapping displays pile their drawings up on the garden's canvas: it is shown scaled.
  if (garden_.PanesOverlap() && !GardenSize().isEmpty()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), garden_.Canvas());
  }
}

}  // namespace quillora
