// drawing_surface.h: the drawing operations a pane offers the primitives, in logical coordinates.
#pragma once

#include <cstdint>

namespace quillora {

// Logical coordinates have their origin at the scrawlet's centre, x to the right, y upward;
// the surface maps them onto its device.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  virtual void moveTo(int x, int y) = 0;
  // A line with the current pen from the current point to (x, y), the new current point.
  virtual void lineTo(int x, int y) = 0;
  // Outlined with the current pen, filled with the current brush.
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  virtual void ellipse(int left, int top, int right, int bottom) = 0;
  // Part of the outline of the ellipse in the box, counterclockwise as seen on the device, from
  // the ray through (xStart, yStart) to the ray through (xEnd, yEnd).
  virtual void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) = 0;
  // A solid pen of this width (logical units; 0 draws one device pixel) and a solid brush, both
  // of this colour (24-bit, low byte red), replace the current ones.
  virtual void selectPenAndBrush(uint32_t color, int width) = 0;
  // Reflects further drawing about the vertical (mirrorX = -1) or horizontal axis, or undoes it.
  virtual void setMirror(int mirrorX, int mirrorY) = 0;
  // Whether this is the expanded view of one scrawlet rather than a cell of the grid.
  virtual bool isFullScreen() const = 0;
};

}  // namespace quillora
