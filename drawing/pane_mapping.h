// pane_mapping.h: how a pane maps its scrawlet's logical coordinates onto its client area.
#pragma once

#include "engine/display_mode.h"

namespace quillora {

// An anisotropic mapping: device = viewportOrigin + (logical - windowOrigin) * viewportExtent /
// windowExtent, each axis on its own. A negative window extent y makes y grow upward.
struct DeviceMapping {
  int windowOriginX = 0, windowOriginY = 0;
  int windowExtentX = 1, windowExtentY = 1;  // never 0
  int viewportOriginX = 0, viewportOriginY = 0;
  int viewportExtentX = 1, viewportExtentY = 1;
};

// How the pane shows its drawing while it paints: the arrangement of the panes it belongs to.
using PaneDisplay = PaneArrangement;

// What a pane's mapping depends on.
struct PaneMappingRequest {
  int clientWidth = 0, clientHeight = 0;  // pixels
  float scale = 400.0f;                   // logical units across the shorter side (or each side)
  bool warpToWindow = true;               // Scale units span each side, stretching the drawing
  PaneDisplay display = PaneDisplay::kNormal;
  bool expanded = false;      // the expanded view of one scrawlet: always mapped as kNormal
  int columns = 1, rows = 1;  // the grid, read in overlap
  int column = 0, row = 0;    // the pane's cell, read in overlap
};

struct PaneMapping {
  double aspectX = 1.0, aspectY = -1.0;  // ax, ay: ay is negative so that y grows upward
  float xFactor = 1.0f, yFactor = 1.0f;
  float scale = 400.0f;
  DeviceMapping device;  // window extents for mirror signs (+1, +1)
  // What the aspect factors are computed from, again for every mirrored pass.
  int clientWidth = 0, clientHeight = 0;
  bool warpToWindow = true;

  // The window extents (trunc(mirrorX * scale * ax * x-factor), trunc(mirrorY * ...)) that a
  // mirrored pass draws with; a negative sign mirrors about that axis, anything else does not.
  // Viewport and origins stay as in device.
  DeviceMapping Mirrored(int mirrorX, int mirrorY) const;
};

// Aspect factors, x- and y-factors, window and viewport of a pane painting at this size.
// Degenerate input (an empty client area, a grid without rows or columns, a scale whose extent
// truncates to 0 or overflows) still gives a usable mapping: extents are never 0 and stay
// within the int range.
PaneMapping ComputePaneMapping(const PaneMappingRequest& request);

}  // namespace quillora
