// painter_surface.cpp: the drawing surface over a QPainter, with the device-context conventions the drawings rely on.
#include "platform/painter_surface.h"

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

namespace quillora {

namespace {

// Device coordinates are held within ±kDeviceLimit pixels, far beyond any device yet well
// inside the int range; a line reaching further is cut at that border, keeping its direction.
constexpr double kDeviceLimit = 1 << 28;
// Wider pens than this many device pixels are drawn this wide.
constexpr double kPenWidthLimit = 1 << 16;
// Qt's fast path for thin-pen ellipses goes wrong on boxes much wider than this; larger ones
// are drawn as a path.
constexpr int kFastEllipseLimit = 16384;

double Clamped(double value) { return std::clamp(value, -kDeviceLimit, kDeviceLimit); }

// Cuts the segment from a to b to the drawable square (Liang-Barsky); false when none of it lies
// inside.
bool ClipSegment(QPointF& a, QPointF& b) {
  double enter = 0.0, leave = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const std::pair<double, double> sides[4] = {
      {-dx, a.x() + kDeviceLimit}, {dx, kDeviceLimit - a.x()}, {-dy, a.y() + kDeviceLimit}, {dy, kDeviceLimit - a.y()}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return false;  // parallel to this side and outside it
      continue;
    }
    const double t = q / p;
    if (p < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave) return false;
  }
  const QPointF start = a;
  if (enter > 0) a = start + enter * (b - start);
  if (leave < 1) b = start + leave * (b - start);
  return true;
}

QColor ColorOf(uint32_t color) {
  return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);  // opaque
}

// The angle of Qt's arc parameter at which the ray from the box's centre through the point
// meets the inscribed ellipse, in degrees counterclockwise on the device (y grows downward).
double ArcAngle(const QRectF& box, QPointF point) {
  const double dx = point.x() - box.center().x();
  const double up = box.center().y() - point.y();
  // On the ellipse (a cos t, b sin t) the ray's direction gives tan t = (up / b) / (dx / a).
  return std::atan2(up * box.width(), dx * box.height()) * 180.0 / std::numbers::pi;
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, const DeviceMapping& mapping, const Options& options)
    : painter_(painter),
      mapping_(mapping),
      baseExtentX_(mapping.windowExtentX),
      baseExtentY_(mapping.windowExtentY),
      antialias_(options.antialias),
      fullScreen_(options.fullScreen) {
  // A zero extent would leave the mapping undefined; the lowest int could not be mirrored.
  for (int* extent : {&baseExtentX_, &baseExtentY_}) {
    if (*extent == 0) *extent = 1;
    if (*extent == INT_MIN) *extent = -INT_MAX;
  }
  mapping_.windowExtentX = baseExtentX_;
  mapping_.windowExtentY = baseExtentY_;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, antialias_);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  selectPenAndBrush(options.color, 1);
}

PainterSurface::~PainterSurface() { painter_.restore(); }

QPointF PainterSurface::toDevice(int x, int y) const {
  const DeviceMapping& m = mapping_;
  return {m.viewportOriginX + (static_cast<double>(x) - m.windowOriginX) * m.viewportExtentX / m.windowExtentX,
          m.viewportOriginY + (static_cast<double>(y) - m.windowOriginY) * m.viewportExtentY / m.windowExtentY};
}

QPointF PainterSurface::snapped(QPointF device) const {
  // Halves round away from zero, so a mirrored drawing lands on the mirrored pixels.
  if (!antialias_) return {std::round(device.x()), std::round(device.y())};
  return device + QPointF(0.5, 0.5);
}

PainterSurface::DeviceBox PainterSurface::deviceBox(int left, int top, int right, int bottom) const {
  const QPointF a = toDevice(left, top), b = toDevice(right, bottom);
  auto coordinate = [this](double value) { return antialias_ ? Clamped(value) : std::round(Clamped(value)); };
  const double x1 = coordinate(a.x()), x2 = coordinate(b.x());
  const double y1 = coordinate(a.y()), y2 = coordinate(b.y());
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

QRectF PainterSurface::outline(const DeviceBox& box) const {
  const double offset = antialias_ ? 0.5 : 0.0;
  return {box.left + offset, box.top + offset, std::max(box.right - box.left - 1, 0.0),
          std::max(box.bottom - box.top - 1, 0.0)};
}

void PainterSurface::moveTo(int x, int y) { current_ = toDevice(x, y); }

void PainterSurface::lineTo(int x, int y) {
  QPointF from = current_, to = toDevice(x, y);
  current_ = to;
  if (!ClipSegment(from, to)) return;
  if (antialias_) {
    if (from != to) painter_.drawLine(QLineF(snapped(from), snapped(to)));
    return;
  }
  const QPoint a = snapped(from).toPoint(), b = snapped(to).toPoint();
  // A line covers both its end pixels, so that closed turtle paths have no gaps; one that ends
  // where it starts draws nothing (a device context's line leaves out its end point).
  if (a != b) painter_.drawLine(a, b);
}

void PainterSurface::sliver(const QRect& outline) {
  // The outline's size counts the pixels after the first: 0 across is one column.
  const QPoint first(outline.x(), outline.y());
  const QPoint last(outline.x() + outline.width(), outline.y() + outline.height());
  painter_.fillRect(outline.x(), outline.y(), outline.width() + 1, outline.height() + 1, pen_.color());
  if (thinPen_) return;
  if (first == last)
    painter_.drawPoint(first);
  else
    painter_.drawLine(first, last);  // the wide pen rounds it off
}

void PainterSurface::rectangle(int left, int top, int right, int bottom) {
  const DeviceBox box = deviceBox(left, top, right, bottom);
  if (box.empty()) return;
  if (antialias_) {
    painter_.drawRect(outline(box));
    return;
  }
  const QRect pixels = outline(box).toRect();
  if (pixels.width() == 0 || pixels.height() == 0)
    sliver(pixels);
  else
    painter_.drawRect(pixels);
}

void PainterSurface::ellipse(int left, int top, int right, int bottom) {
  const DeviceBox box = deviceBox(left, top, right, bottom);
  if (box.empty()) return;
  const QRectF shape = outline(box);
  if (antialias_) {
    painter_.drawEllipse(shape);
    return;
  }
  const QRect pixels = shape.toRect();
  if (pixels.width() == 0 || pixels.height() == 0) {
    sliver(pixels);
  } else if (pixels.width() > kFastEllipseLimit || pixels.height() > kFastEllipseLimit) {
    QPainterPath path;
    path.addEllipse(shape);
    painter_.drawPath(path);
  } else {
    painter_.drawEllipse(pixels);
  }
}

void PainterSurface::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  const DeviceBox box = deviceBox(left, top, right, bottom);
  if (box.empty()) return;
  const QRectF shape = outline(box);
  auto onDevice = [this](int x, int y) {
    const QPointF p = toDevice(x, y);
    return snapped(QPointF(Clamped(p.x()), Clamped(p.y())));
  };
  const double start = ArcAngle(shape, onDevice(xStart, yStart));
  double sweep = std::fmod(ArcAngle(shape, onDevice(xEnd, yEnd)) - start + 720.0, 360.0);
  if (sweep < 1e-9) sweep = 360.0;  // the same ray twice: the whole ellipse
  QPainterPath path;
  path.arcMoveTo(shape, start);
  path.arcTo(shape, start, sweep);
  painter_.strokePath(path, pen_);
}

void PainterSurface::selectPenAndBrush(uint32_t color, int width) {
  // The width maps like a horizontal distance; a pen never draws thinner than one pixel.
  double deviceWidth = std::abs(static_cast<double>(width) * mapping_.viewportExtentX / mapping_.windowExtentX);
  deviceWidth = std::min(deviceWidth, kPenWidthLimit);
  if (!antialias_) deviceWidth = std::round(deviceWidth);
  const QColor solid = ColorOf(color);
  thinPen_ = deviceWidth <= 1.0;
  if (thinPen_)
    pen_ = QPen(QBrush(solid), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  else
    pen_ = QPen(QBrush(solid), deviceWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter_.setPen(pen_);
  painter_.setBrush(QBrush(solid));
}

void PainterSurface::setMirror(int mirrorX, int mirrorY) {
  // trunc(-v) is -trunc(v): mirroring turns the extents' signs and nothing else.
  mapping_.windowExtentX = mirrorX < 0 ? -baseExtentX_ : baseExtentX_;
  mapping_.windowExtentY = mirrorY < 0 ? -baseExtentY_ : baseExtentY_;
}

void PainterSurface::setAntialiasing(bool on) {
  antialias_ = on;
  painter_.setRenderHint(QPainter::Antialiasing, on);
}

}  // namespace quillora
