// ql_window.cpp: painting, clicks and buttons of the scrawlet pane.
#include "app/views/ql_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <optional>

#include "app/views/autograph_dlg.h"
#include "app/views/bitmap_button.h"
#include "app/views/max_ql_window.h"
#include "app/views/pane_holder.h"
#include "engine/load_error.h"
#include "engine/scrawlet.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/pane_painter.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

constexpr int kButtonSize = 20;  // pixels, square

struct ButtonPlace {
  int id;
  const char* text;
  int fifths;           // x = fifths * W / 5 + 4
  const char* toolTip;  // what the one-letter button does
};
constexpr std::array<ButtonPlace, 5> kButtons = {{
    {QLWindow::kMutate, "M", 0, "Mutate"},
    {QLWindow::kCross, "C", 1, "Cross"},
    {QLWindow::kLoad, "L", 2, "Load program"},
    {QLWindow::kSave, "S", 3, "Save program"},
    {QLWindow::kExpand, "X", 4, "Expand"},
}};

// Shows a cursor while it lives, the previous one again afterwards.
class CursorDuringPaint {
 public:
  explicit CursorDuringPaint(const QCursor& cursor) { QGuiApplication::setOverrideCursor(cursor); }
  ~CursorDuringPaint() { QGuiApplication::restoreOverrideCursor(); }
  CursorDuringPaint(const CursorDuringPaint&) = delete;
  CursorDuringPaint& operator=(const CursorDuringPaint&) = delete;
};

}  // namespace

QLWindow::QLWindow(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale)
    : QWidget(parent), holder_(holder), scrawlet_(&scrawlet), scale_(scale) {
  setObjectName(QStringLiteral("QLWindow"));
  setWindowTitle(QStringLiteral("Scrawlet View"));
  // The pane paints its whole area itself, so nothing is erased beneath it; while the panes
  // overlap it paints nothing of its own and the garden's canvas shows through.
  setAttribute(Qt::WA_OpaquePaintEvent, holder.Modes().arrangement != PaneArrangement::kOverlap);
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
      button = new BitmapButton(QString::fromUtf8(place.text), holder_.ExpandPicture(),
                                holder_.ExpandPressedPicture(), this);
    } else {
      auto* push = new QPushButton(QString::fromUtf8(place.text), this);
      push->setAutoDefault(false);
      push->setDefault(false);
      button = push;
    }
    button->setObjectName(QString::fromUtf8(place.text));
    button->setToolTip(QString::fromUtf8(place.toolTip));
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
  const PaneModes modes = holder_.Modes();
  if (modes.arrangement == PaneArrangement::kOverlap) {
    if (modes.holdPaint) return;
    // Only what the drawing touched needs to reach the screen.
    holder_.ShowCanvas(PaintOntoCanvas());
    return;
  }
  // Invalidate, then update at once: the step returns with its drawing on the screen.
  repaint();
}

QRect QLWindow::PaintOntoCanvas() {
  QImage* canvas = holder_.OverlapCanvas();
  const QRect client = geometry().adjusted(1, 1, -1, -1);
  if (client.width() <= 0 || client.height() <= 0 || canvas == nullptr || canvas->isNull()) return {};
  QPainter painter(canvas);
  return PaintDrawing(painter, client, false);
}

void QLWindow::paintEvent(QPaintEvent*) {
  const PaneModes modes = holder_.Modes();
  // While it paints, an expanded pane shows the hourglass and a grid pane its holder's cursor.
  std::optional<CursorDuringPaint> cursor;
  if (!modes.holdPaint && !modes.animating) {
    if (expanded_)
      cursor.emplace(Qt::WaitCursor);
    else
      cursor.emplace(holder_.PaintCursor());
  }
  if (modes.holdPaint || modes.arrangement == PaneArrangement::kOverlap) return;

  QPainter painter(this);
  const QRect client = PaintPaneBorder(painter, rect());
  if (client.isEmpty()) return;
  if (cleared_) {
    // Shown once; any later paint draws the program again.
    cleared_ = false;
    painter.fillRect(client, PaneBackground(modes.reverseNow));
    return;
  }
  PaintDrawing(painter, client, true);
}

QRect QLWindow::PaintDrawing(QPainter& painter, const QRect& client, bool clean) {
  const PaneModes modes = holder_.Modes();
  PanePaint paint;
  paint.mapping.scale = scale_;
  paint.mapping.warpToWindow = modes.warpToWindow;
  paint.mapping.display = modes.arrangement;
  paint.mapping.expanded = expanded_;
  paint.mapping.rows = modes.rows;
  paint.mapping.columns = modes.columns;
  paint.mapping.row = row_;
  paint.mapping.column = column_;
  paint.reverseNow = modes.reverseNow;
  paint.clean = clean;
  paint.params = &holder_.DrawParams();
  paint.clock = &holder_.DrawClock();
  return PaintPane(painter, client, *scrawlet_, paint).touched;
}

void QLWindow::resizeEvent(QResizeEvent*) {
  // The buttons follow the pane's size.
  if (HasButtons() && size() != laidOut_) RebuildButtons();
}

void QLWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const PaneModes modes = holder_.Modes();
  if (modes.animating && modes.hideParents) return;
  scrawlet_->parentFlag = scrawlet_->IsParent() ? 0 : 1;
  RebuildButtons();  // the drawing itself stays as it is
}

void QLWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair has already toggled the mark.
  if (event->button() == Qt::LeftButton) ButtonCommand(kExpand);
}

void QLWindow::ButtonCommand(int id) {
  switch (id) {
    case kMutate: holder_.MutateFrom(*scrawlet_); break;
    case kCross: holder_.CrossFrom(*scrawlet_); break;
    case kLoad: LoadSource(); break;
    case kSave: SaveSource(); break;
    case kExpand: Expand(); break;
    default: break;
  }
}

void QLWindow::LoadSource() {
  const auto chosen = ChooseFile(holder_.DialogOwner(), {false, {}, "*.src"});
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, ".src");
  Scrawlet loaded(*scrawlet_);
  if (const int code = loaded.LoadFile(path); code != kLoadOk)
    ShowMessage(LoadErrorMessage(code, loaded.LastToken()), std::string(kLoadErrorTitle));
  else
    holder_.ReplaceProgram(*scrawlet_, loaded);
  Invalidate();
}

void QLWindow::SaveSource() {
  const auto chosen = ChooseFile(holder_.DialogOwner(), {true, "Save Scrawlet As", "*.src"});
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, ".src");
  if (!FileNotFound(path) &&
      ShowMessage("Overwrite existing file?", "Quillora", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  AtomicFileWriter writer;
  if (!scrawlet_->WriteFile(path, kLayoutFlat, writer)) {
    ShowMessage("Error saving scrawlet: " + path, "Save Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The file just written gets a new autograph.
  AutographDlg card(holder_.DialogOwner(), holder_, std::make_unique<Scrawlet>(*scrawlet_), scale_, path, true);
  RunAutographDlg(card);
}

void QLWindow::Expand() { OpenExpandedView(holder_, *this); }

}  // namespace quillora
