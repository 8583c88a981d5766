// pane_mapping.cpp: a pane's aspect factors, window and viewport, computed from its size and display.
#include "drawing/pane_mapping.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace quillora {

namespace {

// trunc(value) as an int, saturated at the int range; NaN counts as 0.
int TruncSaturated(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= -static_cast<double>(INT_MAX)) return -INT_MAX;
  return static_cast<int>(value);
}

// A window extent: trunc(value), but never 0, which would leave the mapping undefined. A value
// that truncates to 0 keeps its own sign, or fallbackSign when it has none (0 or NaN).
int WindowExtent(double value, int fallbackSign) {
  const int extent = TruncSaturated(value);
  if (extent != 0) return extent;
  if (value > 0) return 1;
  if (value < 0) return -1;
  return fallbackSign;
}

int Sign(int mirror) { return mirror < 0 ? -1 : 1; }

// The aspect factors as fractions, ax = x.first / x.second and ay = -y.first / y.second, so that
// an extent whose exact value is a whole number never truncates to one below it.
struct Aspect {
  std::pair<double, double> x{1.0, 1.0}, y{1.0, 1.0};
};

// Warp to window stretches Scale units over each side; otherwise they span the shorter side.
// An empty client area has no shape to keep and maps as if warped.
Aspect AspectOf(int w, int h, bool warpToWindow) {
  Aspect aspect;
  if (warpToWindow || w <= 0 || h <= 0) return aspect;
  if (h < w)
    aspect.x = {w, h};
  else
    aspect.y = {h, w};
  return aspect;
}

}  // namespace

DeviceMapping PaneMapping::Mirrored(int mirrorX, int mirrorY) const {
  const Aspect aspect = AspectOf(clientWidth, clientHeight, warpToWindow);
  const double sx = Sign(mirrorX), sy = -Sign(mirrorY);  // y grows upward unless mirrored
  DeviceMapping mirrored = device;
  mirrored.windowExtentX = WindowExtent(sx * scale * xFactor * aspect.x.first / aspect.x.second, static_cast<int>(sx));
  mirrored.windowExtentY = WindowExtent(sy * scale * yFactor * aspect.y.first / aspect.y.second, static_cast<int>(sy));
  return mirrored;
}

PaneMapping ComputePaneMapping(const PaneMappingRequest& request) {
  PaneMapping mapping;
  const int w = std::max(request.clientWidth, 0);
  const int h = std::max(request.clientHeight, 0);
  mapping.scale = request.scale;
  mapping.clientWidth = w;
  mapping.clientHeight = h;
  mapping.warpToWindow = request.warpToWindow;
  const Aspect aspect = AspectOf(w, h, request.warpToWindow);
  mapping.aspectX = aspect.x.first / aspect.x.second;
  mapping.aspectY = -aspect.y.first / aspect.y.second;

  DeviceMapping& device = mapping.device;
  device.viewportExtentX = w;
  device.viewportExtentY = h;
  const PaneDisplay display = request.expanded ? PaneDisplay::kNormal : request.display;
  switch (display) {
    case PaneDisplay::kOverlap: {
      // The pane covers the whole window; its drawing sits at the centre of its own cell.
      const int columns = std::max(request.columns, 1);
      const int rows = std::max(request.rows, 1);
      mapping.xFactor = static_cast<float>(columns);
      mapping.yFactor = static_cast<float>(rows);
      // trunc((column + 0.5) / columns * w), in an order that keeps exact results exact
      device.viewportOriginX = TruncSaturated((2.0 * request.column + 1) * w / (2.0 * columns));
      device.viewportOriginY = TruncSaturated((2.0 * request.row + 1) * h / (2.0 * rows));
      break;
    }
    case PaneDisplay::kSolo:
      mapping.xFactor = mapping.yFactor = 1.25f;  // the drawing at 1 / 1.25 of its size
      device.viewportOriginX = w / 2;
      device.viewportOriginY = h / 2;
      break;
    case PaneDisplay::kNormal:
      device.viewportOriginX = w / 2;
      device.viewportOriginY = h / 2;
      break;
  }

  const DeviceMapping plain = mapping.Mirrored(1, 1);
  device.windowExtentX = plain.windowExtentX;
  device.windowExtentY = plain.windowExtentY;
  device.windowOriginX = device.windowOriginY = 0;
  return mapping;
}

}  // namespace quillora
