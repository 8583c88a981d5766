// pane_painter.cpp: a pane's border, and its drawing run through the painter surface.
#include "platform/pane_painter.h"

#include <QPainter>

#include "drawing/evaluator.h"
#include "platform/ink_bounds_surface.h"
#include "platform/painter_surface.h"

namespace quillora {

namespace {

// A bordered child window's frame.
const QColor kBorderColor(64, 64, 64);
// The side of the squares in which a drawing's touched tiles are told, pixels.
constexpr int kTileSize = 32;

}  // namespace

QColor PaneBackground(bool reverseNow) { return reverseNow ? QColor(Qt::black) : QColor(Qt::white); }

QRect PaintPaneBorder(QPainter& painter, const QRect& outer) {
  if (outer.width() <= 0 || outer.height() <= 0) return {};
  const QTransform& device = painter.deviceTransform();
  if (outer.width() >= 3 && outer.height() >= 3 && !painter.testRenderHint(QPainter::Antialiasing) &&
      device.type() <= QTransform::TxTranslate && outer.left() + device.dx() >= 0 &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
    // The pixels a one-pixel pen's outline covers, filled side by side: a stroked outline goes
    // through the rasterizer, which costs many times as much. An outline that starts left of
    // the device loses pixels to the stroker's own clipping, so it is still stroked.
    const int left = outer.left(), top = outer.top(), width = outer.width(), height = outer.height();
    painter.fillRect(left, top, width, 1, kBorderColor);
    painter.fillRect(left, outer.bottom(), width, 1, kBorderColor);
    painter.fillRect(left, top + 1, 1, height - 2, kBorderColor);
    painter.fillRect(outer.right(), top + 1, 1, height - 2, kBorderColor);
  } else {
    painter.save();
    painter.setPen(kBorderColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.restore();
  }
  const QRect client = outer.adjusted(1, 1, -1, -1);
  return client.width() > 0 && client.height() > 0 ? client : QRect();
}

PanePaint PaintInView(const PaneView& view, const PanePlace& place, const BreedParams* params, TickClock* clock,
                      bool clean) {
  PanePaint paint;
  paint.mapping.scale = place.scale;
  paint.mapping.warpToWindow = view.warpToWindow;
  paint.mapping.display = view.arrangement;
  paint.mapping.expanded = place.expanded;
  paint.mapping.rows = view.rows;
  paint.mapping.columns = view.columns;
  paint.mapping.row = place.row;
  paint.mapping.column = place.column;
  paint.reverseNow = view.reverseNow;
  paint.clean = clean;
  paint.antialias = view.antialias;
  paint.params = params;
  paint.clock = clock;
  return paint;
}

PanePainted PaintPane(QPainter& painter, const QRect& client, Scrawlet& scrawlet, const PanePaint& paint) {
  PanePainted painted;
  if (client.width() <= 0 || client.height() <= 0) return painted;
  painter.save();
  painter.setClipRect(client, Qt::IntersectClip);
  painter.translate(client.topLeft());
  if (paint.clean) painter.fillRect(QRect(QPoint(0, 0), client.size()), PaneBackground(paint.reverseNow));

  PaneMappingRequest request = paint.mapping;
  request.clientWidth = client.width();
  request.clientHeight = client.height();
  painted.mapping = ComputePaneMapping(request);

  PainterSurface::Options options;
  options.antialias = paint.antialias;
  options.fullScreen = request.expanded;
  options.color = paint.reverseNow ? 0xFFFFFFu : 0u;  // RGB(v, v, v)
  {
    PainterSurface surface(painter, painted.mapping.device, options);
    InkBoundsSurface tracked(surface);
    if (paint.touchedTiles) tracked.TrackTiles(QRect(QPoint(0, 0), client.size()), kTileSize);
    DrawOptions draw;
    draw.params = paint.params;
    draw.reverseNow = paint.reverseNow;
    draw.clock = paint.clock;
    Draw(scrawlet, tracked, draw);
    painted.touched = tracked.Touched().translated(client.topLeft()) & client;
    painted.strays = tracked.Strays().translated(client.topLeft());
    if (paint.touchedTiles)
      painted.touchedRegion = tracked.TouchedTiles().translated(client.topLeft()) & painted.touched;
  }
  painter.restore();
  return painted;
}

}  // namespace quillora
