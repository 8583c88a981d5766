// painter_surface.h: the drawing surface over a QPainter, with the device-context conventions the drawings rely on.
#pragma once

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <cstdint>

#include "drawing/drawing_surface.h"
#include "drawing/pane_mapping.h"

namespace quillora {

// Draws a scrawlet through any QPainter (an image, a widget, a printer) with a device context's
// conventions:
// - logical coordinates pass through an anisotropic mapping (DeviceMapping) onto the painter's
//   own coordinates, which the surface treats as device pixels;
// - rectangles and ellipses cover their box without its right and bottom edge, as seen on the
//   device; a line covers both its end pixels, and draws nothing when it ends where it starts;
// - pens are solid, as wide as their width mapped like a horizontal distance (one device pixel
//   when that comes to 1 or less, width 0 included), with round ends and joins when wider;
//   the brush is solid in the pen's colour; both are always fully opaque;
// - arcs run counterclockwise as seen on the device, whatever the signs of the mapping;
// - setMirror turns the signs of the window extents the surface was made with.
// Without antialiasing (the default) device coordinates are rounded to whole pixels.
//
// The surface saves the painter's state when it is made and restores it when it goes, so the
// painter's pen, brush and hints are as before the drawing.
class PainterSurface final : public DrawingSurface {
 public:
  struct Options {
    bool antialias = false;
    bool fullScreen = false;  // what isFullScreen answers
    uint32_t color = 0;       // of the first pen (width 1) and brush: 24-bit RGB, low byte red
  };

  PainterSurface(QPainter& painter, const DeviceMapping& mapping, const Options& options);
  PainterSurface(QPainter& painter, const DeviceMapping& mapping) : PainterSurface(painter, mapping, Options{}) {}
  ~PainterSurface() override;
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  void selectPenAndBrush(uint32_t color, int width) override;
  void setMirror(int mirrorX, int mirrorY) override;
  bool isFullScreen() const override { return fullScreen_; }

  // Switches antialiasing for what is drawn from now on.
  void setAntialiasing(bool on);
  bool antialiasing() const { return antialias_; }
  // The pen in force is one device pixel wide.
  bool thinPen() const { return thinPen_; }
  // The mapping in force, with the mirror signs applied.
  const DeviceMapping& mapping() const { return mapping_; }
  // Where a logical point lands on the device, before any rounding.
  QPointF toDevice(int x, int y) const;

 private:
  // A box on the device: its two corners mapped, ordered, and within the drawable range.
  struct DeviceBox {
    double left, top, right, bottom;
    bool empty() const { return right - left < 1 || bottom - top < 1; }
  };
  DeviceBox deviceBox(int left, int top, int right, int bottom) const;
  // The device point, rounded to a pixel without antialiasing, on the pixel centre with it.
  QPointF snapped(QPointF device) const;
  // The rectangle a box's outline runs along: from its left and top pixel to its last pixel
  // before the right and bottom edge.
  QRectF outline(const DeviceBox& box) const;
  // A rectangle or ellipse whose outline is a single row or column of pixels.
  void sliver(const QRect& outline);

  QPainter& painter_;
  DeviceMapping mapping_;
  int baseExtentX_, baseExtentY_;  // window extents for mirror signs (+1, +1)
  bool antialias_;
  bool fullScreen_;
  QPen pen_;
  bool thinPen_ = true;  // one device pixel wide
  QPointF current_;      // the current point, on the device, unrounded
};

}  // namespace quillora
