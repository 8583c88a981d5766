// fps_overlay.h: the small box in a corner of a saver window that shows what its GenerationMeter tells.
#pragma once

#include <QString>
#include <QWidget>

namespace quillora {

// A child widget over the bottom left corner of its parent, above every sibling (the panes), made
// again the topmost when a sibling comes. It paints its whole box itself, opaque, so that showing
// it or changing its text never repaints what lies below: the panes' drawings are neither run
// again nor touched. Input passes through it to what lies below.
class FpsOverlay : public QWidget {
  Q_OBJECT

 public:
  // The distance from the parent's edges, in pixels.
  static constexpr int kMargin = 8;

  explicit FpsOverlay(QWidget& parent);

  // Its text, one line for each line of the text; the box fits it.
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QString text_;
};

}  // namespace quillora
