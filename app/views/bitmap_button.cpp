// bitmap_button.cpp: painting the bitmap button.
#include "app/views/bitmap_button.h"

#include <QPainter>

namespace quillora {

BitmapButton::BitmapButton(const QString& text, const QPixmap& up, const QPixmap& down, QWidget* parent)
    : QAbstractButton(parent), up_(up), down_(down) {
  setText(text);
  // Each change of the pressed state shows the other bitmap.
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPixmap& bitmap = Shown();
  if (bitmap.isNull())
    painter.fillRect(rect(), palette().button());
  else
    painter.drawPixmap(rect(), bitmap);
}

}  // namespace quillora
