// fps_overlay.cpp: the overlay's size, place and paint.
#include "app/saver/fps_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace quillora {

namespace {

constexpr int kPadding = 4;  // pixels between the box's edge and its text

}  // namespace

FpsOverlay::FpsOverlay(QWidget& parent) : QWidget(&parent) {
  setObjectName(QStringLiteral("QuilloraFpsOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  parent.installEventFilter(this);
  Place();
  show();
}

void FpsOverlay::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  Place();
  update();
}

void FpsOverlay::Place() {
  const QFontMetrics metrics(font());
  const QSize textSize = metrics.size(0, text_.isEmpty() ? QStringLiteral(" ") : text_);
  const QSize box = textSize + QSize(2 * kPadding, 2 * kPadding);
  const QWidget* parent = parentWidget();
  const int height = parent != nullptr ? parent->height() : box.height();
  setGeometry(kMargin, height - kMargin - box.height(), box.width(), box.height());
  raise();
}

void FpsOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0));
  painter.setPen(QColor(255, 255, 0));
  painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignLeft | Qt::AlignTop, text_);
}

bool FpsOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) Place();
    // A new child is stacked above the others: this one goes back on top once it is whole.
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child() != this)
      QMetaObject::invokeMethod(
          this, [this] { raise(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quillora
