// ql_window.cpp: painting, clicks and buttons of the scrawlet pane.
#include "app/ql_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <optional>

#include "app/bitmap_button.h"
#include "app/ink_bounds_surface.h"
#include "app/tql_window.h"
#include "app/user_messages.h"
#include "drawing/evaluator.h"
#include "drawing/pane_mapping.h"
#include "engine/load_error.h"
#include "engine/scrawlet.h"
#include "platform/file_dialogs.h"
#include "platform/painter_surface.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

constexpr int kButtonSize = 20;  // pixels, square

struct ButtonPlace {
  int id;
  const char* text;
  int fifths;  // x = fifths * W / 5 + 4
};
constexpr std::array<ButtonPlace, 5> kButtons = {{
    {QLWindow::kMutate, "M", 0},
    {QLWindow::kCross, "C", 1},
    {QLWindow::kLoad, "L", 2},
    {QLWindow::kSave, "S", 3},
    {QLWindow::kExpand, "X", 4},
}};

// The pane's border: a bordered child window's frame.
const QColor kBorderColor(64, 64, 64);

// Shows a cursor while it lives, the previous one again afterwards.
class CursorDuringPaint {
 public:
  explicit CursorDuringPaint(const QCursor& cursor) { QGuiApplication::setOverrideCursor(cursor); }
  ~CursorDuringPaint() { QGuiApplication::restoreOverrideCursor(); }
  CursorDuringPaint(const CursorDuringPaint&) = delete;
  CursorDuringPaint& operator=(const CursorDuringPaint&) = delete;
};

}  // namespace

QLWindow::QLWindow(TQLWindow& garden, QWidget* parent, Scrawlet& scrawlet)
    : QWidget(parent), garden_(garden), scrawlet_(&scrawlet), scale_(garden.Disp().Scale) {
  setObjectName(QStringLiteral("QLWindow"));
  setWindowTitle(QStringLiteral("Scrawlet View"));
  // The pane paints its whole area itself, so nothing is erased beneath it; while the panes
  // overlap it paints nothing of its own and the garden's canvas shows through.
  setAttribute(Qt::WA_OpaquePaintEvent, !garden.PanesOverlap());
}

QLWindow::~QLWindow() = default;

QAbstractButton* QLWindow::Button(int id) const {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i].id == id) return buttons_[i];
  return nullptr;
}

void QLWindow::RebuildButtons() {
  const QSize size = this->size();
  if (HasButtons() && (!scrawlet_->IsParent() || size != laidOut_)) {
    for (QAbstractButton*& button : buttons_) {
      // The button may be the one whose press brought us here: it goes once that is over.
      button->hide();
      button->deleteLater();
      button = nullptr;
    }
    // What lay under the buttons is drawn again, and a drawing is always made whole.
    update();
  }
  if (HasButtons() || !scrawlet_->IsParent()) return;
  const int w = size.width(), h = size.height();
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const ButtonPlace& place = kButtons[i];
    QAbstractButton* button;
    if (place.id == kExpand) {
      button = new BitmapButton(QString::fromUtf8(place.text), garden_.MaxBitmap(), garden_.Max2Bitmap(), this);
    } else {
      auto* push = new QPushButton(QString::fromUtf8(place.text), this);
      push->setAutoDefault(false);
      push->setDefault(false);
      button = push;
    }
    button->setObjectName(QString::fromUtf8(place.text));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place.fifths * w / 5 + 4, h - 25, kButtonSize, kButtonSize);
    const int id = place.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] { ButtonCommand(id); });
    button->show();
    buttons_[i] = button;
  }
  laidOut_ = size;
}

void QLWindow::ShowScrawlet(Scrawlet& scrawlet) {
  scrawlet_ = &scrawlet;
  RebuildButtons();
  Invalidate();
}

void QLWindow::CoverMainWindow() {
  if (QWidget* area = parentWidget()) setGeometry(area->rect());
  raise();
  show();
}

void QLWindow::ShowCleared() {
  cleared_ = true;
  update();
}

void QLWindow::Invalidate() {
  cleared_ = false;
  update();
}

void QLWindow::Repaint() {
  cleared_ = false;
  if (garden_.PanesOverlap()) {
    if (garden_.HoldPanePaint()) return;
    // Only what the drawing touched needs to reach the screen.
    garden_.ShowCanvas(PaintOntoCanvas());
    return;
  }
  // Invalidate, then update at once: the step returns with its drawing on the screen.
  repaint();
}

QRect QLWindow::PaintOntoCanvas() {
  QImage& canvas = garden_.Canvas();
  const QRect client = geometry().adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0 || canvas.isNull()) return {};
  QPainter painter(&canvas);
  painter.setClipRect(client);
  painter.translate(client.topLeft());
  const QRect touched = PaintDrawing(painter, client.size(), false);
  return touched.translated(client.topLeft()) & client;
}

void QLWindow::paintEvent(QPaintEvent*) {
  // While it paints, an expanded pane shows the hourglass and a grid pane a brush; successive
  // paints alternate the brushes, starting with "brush2".
  std::optional<CursorDuringPaint> cursor;
  if (!garden_.HoldPanePaint() && !garden_.AnimatingNow()) {
    if (expanded_)
      cursor.emplace(Qt::WaitCursor);
    else
      cursor.emplace((garden_.NextPaintCount() % 2 != 0) ? garden_.Brush1Cursor() : garden_.Brush2Cursor());
  }
  if (garden_.HoldPanePaint() || garden_.PanesOverlap()) return;

  QPainter painter(this);
  painter.setPen(kBorderColor);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect client = rect().adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0) return;
  painter.setClipRect(client);
  painter.translate(client.topLeft());
  if (cleared_) {
    // Shown once; any later paint draws the program again.
    cleared_ = false;
    painter.fillRect(QRect(QPoint(0, 0), client.size()), garden_.BackgroundColor());
    return;
  }
  PaintDrawing(painter, client.size(), true);
}

QRect QLWindow::PaintDrawing(QPainter& painter, QSize client, bool fill) {
  const bool reverse = garden_.ReverseNow();
  if (fill) painter.fillRect(QRect(QPoint(0, 0), client), reverse ? Qt::black : Qt::white);

  const DispParams& disp = garden_.Disp();
  PaneMappingRequest request;
  request.clientWidth = client.width();
  request.clientHeight = client.height();
  request.scale = scale_;
  request.warpToWindow = disp.WarpToWindow != 0;
  request.display = garden_.PanesOverlap() ? PaneDisplay::kOverlap
                                           : (garden_.SoloOn() ? PaneDisplay::kSolo : PaneDisplay::kNormal);
  request.expanded = expanded_;
  request.rows = disp.Rows;
  request.columns = disp.Columns;
  request.row = row_;
  request.column = column_;
  const PaneMapping mapping = ComputePaneMapping(request);
  xFactor_ = mapping.xFactor;
  yFactor_ = mapping.yFactor;

  PainterSurface::Options options;
  options.fullScreen = expanded_;
  options.color = reverse ? 0xFFFFFFu : 0u;  // the first pen and brush, RGB(v, v, v)
  PainterSurface surface(painter, mapping.device, options);
  InkBoundsSurface tracked(surface);
  DrawOptions draw;
  draw.params = &garden_.Breed();
  draw.reverseNow = reverse;
  draw.clock = &garden_.DrawClock();
  Draw(*scrawlet_, tracked, draw);
  return tracked.Touched();
}

void QLWindow::resizeEvent(QResizeEvent*) {
  // The buttons follow the pane's size.
  if (HasButtons() && size() != laidOut_) RebuildButtons();
}

void QLWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (garden_.AnimatingNow() && garden_.HideParentsOn()) return;
  scrawlet_->parentFlag = scrawlet_->IsParent() ? 0 : 1;
  RebuildButtons();  // the drawing itself stays as it is
}

void QLWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair has already toggled the mark.
  if (event->button() == Qt::LeftButton) ButtonCommand(kExpand);
}

void QLWindow::ButtonCommand(int id) {
  switch (id) {
    case kMutate: SendUserMessage(&garden_, UM_MUTATE, scrawlet_); break;
    case kCross: SendUserMessage(&garden_, UM_CROSS, scrawlet_); break;
    case kLoad: LoadSource(); break;
    case kSave: SaveSource(); break;
    case kExpand: Expand(); break;
    default: break;
  }
}

void QLWindow::LoadSource() {
  const auto chosen = ChooseFile(&garden_, {false, {}, "*.src"});
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, ".src");
  // Failed reads of the program report themselves; a file that cannot be opened does not.
  if (scrawlet_->LoadFile(path) == kCannotOpenFile)
    ShowMessage(LoadErrorMessage(kCannotOpenFile, {}), std::string(kLoadErrorTitle));
  Invalidate();
}

void QLWindow::SaveSource() {
  const auto chosen = ChooseFile(&garden_, {true, "Save Scrawlet As", "*.src"});
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, ".src");
  if (!FileNotFound(path) &&
      ShowMessage("Overwrite existing file?", "Quillora", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  if (!scrawlet_->WriteFile(path, kLayoutFlat))
    ShowMessage("Error saving scrawlet: " + path, "Save Error", MB_OK | MB_ICONEXCLAMATION);
}

void QLWindow::Expand() {
  if (garden_.AnimatingNow()) return;
  // \todo the expanded view of a copy of the scrawlet comes with its own window.
}

}  // namespace quillora
