// ink_bounds_surface.cpp: widening the touched rectangle call by call.
#include "platform/ink_bounds_surface.h"

#include <algorithm>
#include <cmath>

namespace quillora {

// Drawing passes through to the wrapped surface while a rectangle in device coordinates grows
// around it. Each drawing call first maps its points under the mirror then in force and widens
// bounds_; pen choices raise widestPen_, and Touched combines the two. Neither is ever reset, so
// one object covers all that was drawn through it. The wrapped surface is held by reference and
// must outlive it.
InkBoundsSurface::InkBoundsSurface(PainterSurface& surface) : surface_(surface) {}

void InkBoundsSurface::Include(int x, int y) { IncludeDevice(surface_.toDevice(x, y)); }

void InkBoundsSurface::IncludeDevice(QPointF point) {
  if (!std::isfinite(point.x()) || !std::isfinite(point.y())) return;
  if (!any_) {
    bounds_ = QRectF(point, point);
    any_ = true;
    return;
  }
  bounds_.setLeft(std::min(bounds_.left(), point.x()));
  bounds_.setRight(std::max(bounds_.right(), point.x()));
  bounds_.setTop(std::min(bounds_.top(), point.y()));
  bounds_.setBottom(std::max(bounds_.bottom(), point.y()));
}

void InkBoundsSurface::TrackTiles(const QRect& area, int tileSize) {
  tileArea_ = area;
  tileSize_ = std::max(tileSize, 1);
  tileColumns_ = (area.width() + tileSize_ - 1) / tileSize_;
  tileRows_ = (area.height() + tileSize_ - 1) / tileSize_;
  tiles_.assign(static_cast<std::size_t>(std::max(tileColumns_, 0) * std::max(tileRows_, 0)), 0);
  marked_ = QRect();
}

void InkBoundsSurface::Mark(QPointF a, QPointF b) {
  if (tileSize_ == 0 || tiles_.empty()) return;
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
  const double margin = pen_ / 2 + 2;
  const auto tile = [this](double v, int origin, int count) {
    const double index = std::floor((v - origin) / tileSize_);
    return static_cast<int>(std::clamp(index, -1.0, static_cast<double>(count)));
  };
  const int left = tile(std::min(a.x(), b.x()) - margin, tileArea_.x(), tileColumns_);
  const int right = tile(std::max(a.x(), b.x()) + margin, tileArea_.x(), tileColumns_);
  const int top = tile(std::min(a.y(), b.y()) - margin, tileArea_.y(), tileRows_);
  const int bottom = tile(std::max(a.y(), b.y()) + margin, tileArea_.y(), tileRows_);
  const QRect span(QPoint(std::max(left, 0), std::max(top, 0)),
                   QPoint(std::min(right, tileColumns_ - 1), std::min(bottom, tileRows_ - 1)));
  if (span.isEmpty()) return;
  marked_ |= span;
  for (int row = span.top(); row <= span.bottom(); ++row)
    std::fill_n(tiles_.begin() + row * tileColumns_ + span.left(), span.width(), uint8_t{1});
}

QRegion InkBoundsSurface::TouchedTiles() const {
  // Each row of tiles is one band of rectangles, left to right, as QRegion keeps them.
  std::vector<QRect> rects;
  for (int row = marked_.top(); row <= marked_.bottom(); ++row)
    for (int column = marked_.left(); column <= marked_.right();) {
      if (tiles_[static_cast<std::size_t>(row * tileColumns_ + column)] == 0) {
        ++column;
        continue;
      }
      const int first = column;
      while (column <= marked_.right() && tiles_[static_cast<std::size_t>(row * tileColumns_ + column)] != 0) ++column;
      rects.push_back(QRect(tileArea_.x() + first * tileSize_, tileArea_.y() + row * tileSize_,
                            (column - first) * tileSize_, tileSize_) &
                      tileArea_);
    }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

void InkBoundsSurface::moveTo(int x, int y) {
  Include(x, y);  // the start of the next line
  last_ = surface_.toDevice(x, y);
  surface_.moveTo(x, y);
}

void InkBoundsSurface::lineTo(int x, int y) {
  Include(x, y);
  const QPointF to = surface_.toDevice(x, y);
  Mark(last_, to);
  last_ = to;
  surface_.lineTo(x, y);
}

void InkBoundsSurface::rectangle(int left, int top, int right, int bottom) {
  Include(left, top);
  Include(right, bottom);
  Mark(surface_.toDevice(left, top), surface_.toDevice(right, bottom));
  surface_.rectangle(left, top, right, bottom);
}

void InkBoundsSurface::ellipse(int left, int top, int right, int bottom) {
  // Qt's one-pixel ellipses run past the left and right ends of a box more than twice as wide as
  // high, by up to a third of its width (40 pixels on a box 387 wide and 3 high); half its width
  // either side covers that.
  const QPointF a = surface_.toDevice(left, top), b = surface_.toDevice(right, bottom);
  const double width = std::abs(b.x() - a.x()), height = std::abs(b.y() - a.y());
  const double overrun = width > 2 * height - 4 ? width / 2 : 0;
  const QPointF first(std::min(a.x(), b.x()) - overrun, a.y()), last(std::max(a.x(), b.x()) + overrun, b.y());
  IncludeDevice(first);
  IncludeDevice(last);
  Mark(first, last);
  // Wider pens and antialiased ones go through the rasterizer, which keeps to the clip.
  const bool straysPastClip = surface_.thinPen() && !surface_.antialiasing();
  if (straysPastClip && std::isfinite(first.x()) && std::isfinite(first.y()) && std::isfinite(last.x()) &&
      std::isfinite(last.y())) {
    const QRectF box = QRectF(first, last).normalized();
    ellipses_ = anyEllipse_ ? ellipses_.united(box) : box;
    anyEllipse_ = true;
  }
  surface_.ellipse(left, top, right, bottom);
}

void InkBoundsSurface::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  Include(left, top);
  Include(right, bottom);
  Mark(surface_.toDevice(left, top), surface_.toDevice(right, bottom));
  surface_.arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

void InkBoundsSurface::selectPenAndBrush(uint32_t color, int width) {
  // A pen is as wide as its width mapped like a horizontal distance.
  const DeviceMapping& mapping = surface_.mapping();
  const double pixels = std::abs(static_cast<double>(width) * mapping.viewportExtentX / mapping.windowExtentX);
  if (std::isfinite(pixels)) {
    widestPen_ = std::max(widestPen_, pixels);
    pen_ = std::max(pixels, 1.0);
  } else {
    pen_ = widestPen_;
  }
  surface_.selectPenAndBrush(color, width);
}

QRect InkBoundsSurface::Touched() const { return any_ ? Widened(bounds_) : QRect(); }

QRect InkBoundsSurface::Strays() const { return anyEllipse_ ? Widened(ellipses_) : QRect(); }

QRect InkBoundsSurface::Widened(const QRectF& bounds) const {
  const double margin = widestPen_ / 2 + 2;
  const QRectF widened = bounds.adjusted(-margin, -margin, margin, margin);
  // Far beyond any device: the whole of it, as far as an int reaches.
  static constexpr double kLimit = 1 << 24;
  const auto bound = [](double v) { return std::clamp(v, -kLimit, kLimit); };
  return QRectF(QPointF(bound(widened.left()), bound(widened.top())),
                QPointF(bound(widened.right()), bound(widened.bottom())))
      .toAlignedRect();
}

}  // namespace quillora
