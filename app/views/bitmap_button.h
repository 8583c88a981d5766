// bitmap_button.h: an owner-drawn push button showing one bitmap at rest and another while held down.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace quillora {

// Paints its bitmap stretched over the whole button: "up" at rest, "down" while pressed.
class BitmapButton : public QAbstractButton {
 public:
  BitmapButton(const QString& text, const QPixmap& up, const QPixmap& down, QWidget* parent);

  // The bitmap shown now.
  const QPixmap& Shown() const { return isDown() ? down_ : up_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap up_, down_;
};

}  // namespace quillora
