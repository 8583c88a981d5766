// ql_window.cpp: the grid pane's parent mark, its buttons and their commands.
#include "app/views/ql_window.h"

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "app/views/bitmap_button.h"
#include "app/views/pane_holder.h"
#include "engine/scrawlet.h"
#include "platform/picture_export.h"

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

PaneDragHook& DragHook() {
  static PaneDragHook hook;
  return hook;
}

}  // namespace

void SetPaneDragHook(PaneDragHook hook) { DragHook() = std::move(hook); }

QLWindow::QLWindow(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale)
    : PaneWidget(holder, parent, scrawlet, scale) {}

// The temporary folder goes with the pane.
QLWindow::~QLWindow() = default;

QAbstractButton* QLWindow::Button(int id) const {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i].id == id) return buttons_[i];
  return nullptr;
}

void QLWindow::RebuildButtons() {
  const QSize size = this->size();
  const bool parent = Shown().IsParent();
  if (HasButtons() && (!parent || size != laidOut_)) {
    for (QAbstractButton*& button : buttons_) {
      // The button may be the one whose press brought us here: it goes once that is over.
      button->hide();
      button->deleteLater();
      button = nullptr;
    }
    // What lay under the buttons is drawn again, and a drawing is always made whole.
    update();
  }
  if (HasButtons() || !parent) return;
  const int w = size.width(), h = size.height();
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const ButtonPlace& place = kButtons[i];
    QAbstractButton* button;
    if (place.id == kExpand) {
      button = new BitmapButton(QString::fromUtf8(place.text), holder_.ExpandPicture(), holder_.ExpandPressedPicture(),
                                this);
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

void QLWindow::resizeEvent(QResizeEvent*) {
  // The buttons follow the pane's size.
  if (HasButtons() && size() != laidOut_) RebuildButtons();
}

void QLWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressedAt_ = event->position().toPoint();
  pressToggled_ = false;
  const PaneModes modes = holder_.Modes();
  if (modes.animating && modes.hideParents) return;
  Shown().parentFlag = Shown().IsParent() ? 0 : 1;
  pressToggled_ = true;
  RebuildButtons();  // the drawing itself stays as it is
}

void QLWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
  if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
  pressedAt_.reset();
  // A drag, not a click: the mark the press changed goes back.
  if (pressToggled_) {
    Shown().parentFlag = Shown().IsParent() ? 0 : 1;
    pressToggled_ = false;
    RebuildButtons();
  }
  std::unique_ptr<QMimeData> offered = DragData();
  if (!offered) return;
  if (DragHook()) {
    DragHook()(std::move(offered));
    return;
  }
  auto* drag = new QDrag(this);
  drag->setPixmap(QPixmap::fromImage(qvariant_cast<QImage>(offered->imageData()))
                      .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  drag->setMimeData(offered.release());
  drag->exec(Qt::CopyAction);
}

void QLWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedAt_.reset();
}

std::unique_ptr<QMimeData> QLWindow::DragData() {
  // The folder of the last drag goes: whoever took its file has read it by now.
  dragFolder_ = std::make_unique<QTemporaryDir>();
  if (!dragFolder_->isValid()) return nullptr;
  const QString path = dragFolder_->filePath(QStringLiteral("scrawlet.png"));
  const QSize size = this->size() - QSize(2, 2);  // the client area, inside the border
  if (!IsPictureSize(size) || !ExportPicture(Shown(), path, PictureFormat::kPng, size, drawing_.ExportPaint()))
    return nullptr;
  const QImage image(path);
  if (image.isNull()) return nullptr;
  auto offered = std::make_unique<QMimeData>();
  offered->setUrls({QUrl::fromLocalFile(path)});
  offered->setImageData(image);
  return offered;
}

void QLWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair has already toggled the mark.
  if (event->button() == Qt::LeftButton) ButtonCommand(kExpand);
}

void QLWindow::ButtonCommand(int id) {
  switch (id) {
    case kMutate: holder_.MutateFrom(Shown()); break;
    case kCross: holder_.CrossFrom(Shown()); break;
    case kLoad:
      holder_.LoadProgram(Shown());
      Invalidate();
      break;
    case kSave: holder_.SaveProgram(Shown(), Scale()); break;
    case kExpand: holder_.Expand(*this); break;
    default: break;
  }
}

}  // namespace quillora
