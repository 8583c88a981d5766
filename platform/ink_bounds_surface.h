// ink_bounds_surface.h: a drawing surface that passes every call on and remembers where on the device it drew.
#pragma once

#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "drawing/drawing_surface.h"
#include "platform/painter_surface.h"

namespace quillora {

// The rectangle of the device (the painter's coordinates) that a drawing may have touched: every
// point and box it was given, widened by half the widest pen it chose and a pixel for rounding.
// The overlapping displays repaint only that much of the window after each offspring.
class InkBoundsSurface final : public DrawingSurface {
 public:
  explicit InkBoundsSurface(PainterSurface& surface);

  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  void selectPenAndBrush(uint32_t color, int width) override;
  void setMirror(int mirrorX, int mirrorY) override { surface_.setMirror(mirrorX, mirrorY); }
  bool isFullScreen() const override { return surface_.isFullScreen(); }

  // Empty when nothing was given to draw.
  QRect Touched() const;
  // From now on, also marks the tiles of this area of the device (squares of tileSize pixels)
  // that each call's ink may reach: far fewer pixels than Touched when a drawing wanders.
  void TrackTiles(const QRect& area, int tileSize);
  // The marked tiles, within the area.
  QRegion TouchedTiles() const;
  // The part of Touched that one-pixel ellipses without antialiasing may have inked: Qt's can
  // stray a pixel or two past the painter's clip, so this much of the device may have changed
  // beyond it.
  QRect Strays() const;

 private:
  void Include(int x, int y);
  void IncludeDevice(QPointF point);
  QRect Widened(const QRectF& bounds) const;
  // Marks the tiles the box reaches, widened by half the pen in force and a pixel for rounding.
  void Mark(QPointF a, QPointF b);

  PainterSurface& surface_;
  QRectF bounds_;
  bool any_ = false;
  QRectF ellipses_;
  bool anyEllipse_ = false;
  double widestPen_ = 1;  // device pixels
  double pen_ = 1;        // the pen in force, device pixels
  QPointF last_;          // where the next line starts, on the device
  QRect tileArea_;
  int tileSize_ = 0;  // 0: no tiles are tracked
  int tileColumns_ = 0, tileRows_ = 0;
  std::vector<uint8_t> tiles_;
  QRect marked_;  // the columns and rows of the marked tiles, as a rectangle of tile indices
};

}  // namespace quillora
