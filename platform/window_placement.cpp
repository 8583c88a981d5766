// window_placement.cpp: frames estimated before a window shows, fitted into the available area and corrected once
// shown.
#include "platform/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace quillora {

namespace {

bool Framed(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return !(window.windowFlags() & Qt::FramelessWindowHint) &&
         (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

QMargins ShownFrame(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Places the window again on its first show when the frame it gets differs from the estimate.
class FramePlacer : public QObject {
 public:
  FramePlacer(QWidget& window, const QRect& frame, const QMargins& estimate)
      : QObject(&window), frame_(frame), estimate_(estimate) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* window = static_cast<QWidget*>(watched);
    // Unknown until the window manager has framed the window: the estimate stands.
    const QMargins shown = ShownFrame(*window);
    if (!shown.isNull() && shown != estimate_) window->setGeometry(frame_.marginsRemoved(shown));
    deleteLater();
    window->removeEventFilter(this);
    return false;
  }

 private:
  QRect frame_;
  QMargins estimate_;
};

}  // namespace

QRect FitInto(const QRect& rect, const QRect& area) {
  QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
  fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.left() + area.width() - fitted.width()));
  fitted.moveTop(std::clamp(fitted.top(), area.top(), area.top() + area.height() - fitted.height()));
  return fitted;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

QMargins FrameMarginsOf(const QWidget& window) {
  if (!Framed(window)) return {};
  if (window.isVisible()) return ShownFrame(window);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && Framed(*other) && !ShownFrame(*other).isNull())
      return ShownFrame(*other);
  return window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
}

void PlaceFrame(QWidget& window, const QRect& frame) {
  const QMargins estimate = FrameMarginsOf(window);
  window.setGeometry(frame.marginsRemoved(estimate));
  if (!window.isVisible() && Framed(window)) new FramePlacer(window, frame, estimate);
}

void KeepOnScreen(QWidget& window) {
  const QMargins margins = FrameMarginsOf(window);
  const QRect frame = window.geometry().marginsAdded(margins);
  const QRect fitted = FitInto(frame, AvailableArea(window));
  if (fitted != frame) PlaceFrame(window, fitted);
}

}  // namespace quillora
