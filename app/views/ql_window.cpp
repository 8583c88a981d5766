// ql_window.cpp: the grid pane's parent mark, its buttons and their commands.
#include "app/views/ql_window.h"

#include <QMouseEvent>
#include <QPushButton>

#include "app/views/bitmap_button.h"
#include "app/views/pane_holder.h"
#include "engine/scrawlet.h"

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

}  // namespace

QLWindow::QLWindow(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale)
    : PaneWidget(holder, parent, scrawlet, scale) {}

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
  const PaneModes modes = holder_.Modes();
  if (modes.animating && modes.hideParents) return;
  Shown().parentFlag = Shown().IsParent() ? 0 : 1;
  RebuildButtons();  // the drawing itself stays as it is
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
