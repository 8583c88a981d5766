// pane_mapping_test.cpp: a pane's window and viewport for each display, size and mirror.
#include "drawing/pane_mapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace quillora {
namespace {

PaneMappingRequest Pane(int width, int height, float scale, bool warp, PaneDisplay display = PaneDisplay::kNormal) {
  PaneMappingRequest request;
  request.clientWidth = width;
  request.clientHeight = height;
  request.scale = scale;
  request.warpToWindow = warp;
  request.display = display;
  return request;
}

// Column and row count from 0: column 1 of 2 in a 640 wide pane is centred at 1.5 / 2 * 640 = 480.
// The counts go in unchecked, so a row can also ask for a grid of 0 by -2.
PaneMappingRequest Cell(PaneMappingRequest request, int columns, int rows, int column, int row) {
  request.columns = columns;
  request.rows = rows;
  request.column = column;
  request.row = row;
  return request;
}

// Sets only the flag and keeps the display and grid of the request, so a row can show that the
// flag wins over them.
PaneMappingRequest Expanded(PaneMappingRequest request) {
  request.expanded = true;
  return request;
}

// Rows fill this by position, and neighbouring members share a type, so swapped values would still
// compile.
struct Expected {
  // Unwarped, the longer side gets the larger aspect: 200 by 100 gives 2 and -1. Warped, or with a
  // side of 0, both have magnitude 1. Y is negative throughout.
  double aspectX, aspectY;
  // The column and row counts for overlap, 1.25 for solo, otherwise 1. A count below 1 also gives
  // 1.
  float xFactor, yFactor;
  // Scale times aspect times factor, cut towards zero: 400 * 640 / 480 is 533.33, so 533.
  int windowExtentX, windowExtentY;
  int viewportOriginX, viewportOriginY;
  int viewportExtentX, viewportExtentY;
};

struct Case {
  std::string name;
  PaneMappingRequest request;
  Expected expected;
};

TEST(PaneMapping, MapsEachDisplayAndShape) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PaneDisplay overlap = PaneDisplay::kOverlap, solo = PaneDisplay::kSolo;
  const std::vector<Case> cases = {
      // Without warping the drawing keeps its proportions: Scale units span the shorter side.
      {"wide, unwarped", Pane(200, 100, 400, false), {2, -1, 1, 1, 800, -400, 100, 50, 200, 100}},
      {"wide, warped", Pane(200, 100, 400, true), {1, -1, 1, 1, 400, -400, 100, 50, 200, 100}},
      {"tall, unwarped", Pane(100, 200, 400, false), {1, -2, 1, 1, 400, -800, 50, 100, 100, 200}},
      {"square, unwarped", Pane(300, 300, 400, false), {1, -1, 1, 1, 400, -400, 150, 150, 300, 300}},
      {"extents truncate", Pane(640, 480, 400, false), {640.0 / 480, -1, 1, 1, 533, -400, 320, 240, 640, 480}},
      {"odd size halves truncate", Pane(401, 301, 400, true), {1, -1, 1, 1, 400, -400, 200, 150, 401, 301}},
      {"zoomed-in scale", Pane(640, 480, 177.78f, false), {640.0 / 480, -1, 1, 1, 237, -177, 320, 240, 640, 480}},
      // Overlap: every pane covers the window, centred on its own cell, extents times the grid.
      {"overlap, 2x2, column 1 row 0",
       Cell(Pane(640, 480, 400, true, overlap), 2, 2, 1, 0),
       {1, -1, 2, 2, 800, -800, 480, 120, 640, 480}},
      {"overlap, 3x2, unwarped",
       Cell(Pane(640, 480, 400, false, overlap), 3, 2, 2, 1),
       {640.0 / 480, -1, 3, 2, 1600, -800, 533, 360, 640, 480}},
      // (3 + 0.5) / 5 * 90 is 63 exactly, not one below.
      {"overlap, whole-number origin",
       Cell(Pane(90, 90, 400, true, overlap), 5, 5, 3, 3),
       {1, -1, 5, 5, 2000, -2000, 63, 63, 90, 90}},
      {"overlap, grid without rows or columns",
       Cell(Pane(640, 480, 400, true, overlap), 0, -2, 0, 0),
       {1, -1, 1, 1, 400, -400, 320, 240, 640, 480}},
      {"solo shrinks by 1.25", Pane(401, 301, 400, true, solo), {1, -1, 1.25f, 1.25f, 500, -500, 200, 150, 401, 301}},
      // The expanded view shows one scrawlet over the whole desktop, never in a cell.
      {"expanded ignores overlap",
       Expanded(Cell(Pane(640, 480, 400, true, overlap), 2, 2, 1, 1)),
       {1, -1, 1, 1, 400, -400, 320, 240, 640, 480}},
      {"expanded ignores solo",
       Expanded(Pane(640, 480, 400, true, solo)),
       {1, -1, 1, 1, 400, -400, 320, 240, 640, 480}},
      // Degenerate input still gives extents that are neither 0 nor beyond the int range.
      {"empty client area", Pane(0, 0, 400, false), {1, -1, 1, 1, 400, -400, 0, 0, 0, 0}},
      {"no height", Pane(200, 0, 400, false), {1, -1, 1, 1, 400, -400, 100, 0, 200, 0}},
      {"no width", Pane(0, 200, 400, false), {1, -1, 1, 1, 400, -400, 0, 100, 0, 200}},
      {"scale below one unit", Pane(200, 200, 0.4f, true), {1, -1, 1, 1, 1, -1, 100, 100, 200, 200}},
      {"scale 0", Pane(200, 200, 0, true), {1, -1, 1, 1, 1, -1, 100, 100, 200, 200}},
      {"negative scale turns the drawing", Pane(200, 200, -400, true), {1, -1, 1, 1, -400, 400, 100, 100, 200, 200}},
      {"not-a-number scale", Pane(200, 200, nan, true), {1, -1, 1, 1, 1, -1, 100, 100, 200, 200}},
      {"huge scale saturates", Pane(200, 200, 1e30f, true), {1, -1, 1, 1, INT_MAX, -INT_MAX, 100, 100, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaneMapping mapping = ComputePaneMapping(c.request);
    const Expected& e = c.expected;
    EXPECT_DOUBLE_EQ(mapping.aspectX, e.aspectX);
    EXPECT_DOUBLE_EQ(mapping.aspectY, e.aspectY);
    EXPECT_EQ(mapping.xFactor, e.xFactor);
    EXPECT_EQ(mapping.yFactor, e.yFactor);
    EXPECT_EQ(mapping.device.windowExtentX, e.windowExtentX);
    EXPECT_EQ(mapping.device.windowExtentY, e.windowExtentY);
    EXPECT_EQ(mapping.device.windowOriginX, 0);
    EXPECT_EQ(mapping.device.windowOriginY, 0);
    EXPECT_EQ(mapping.device.viewportOriginX, e.viewportOriginX);
    EXPECT_EQ(mapping.device.viewportOriginY, e.viewportOriginY);
    EXPECT_EQ(mapping.device.viewportExtentX, e.viewportExtentX);
    EXPECT_EQ(mapping.device.viewportExtentY, e.viewportExtentY);
  }
}

TEST(PaneMapping, MirrorSignsTurnOnlyTheWindowExtents) {
  struct MirrorCase {
    PaneMappingRequest request;
    int mirrorX, mirrorY;
    // The extents expected after mirroring; a mirror of 1 and 1 leaves them as computed.
    int windowExtentX, windowExtentY;
  };
  const std::vector<MirrorCase> cases = {
      {Pane(200, 100, 400, false), 1, 1, 800, -400},
      {Pane(200, 100, 400, false), -1, 1, -800, -400},
      {Pane(200, 100, 400, false), 1, -1, 800, 400},
      {Pane(200, 100, 400, false), -1, -1, -800, 400},
      {Cell(Pane(640, 480, 400, false, PaneDisplay::kOverlap), 3, 2, 0, 0), -1, 1, -1600, -800},
      {Pane(401, 301, 400, true, PaneDisplay::kSolo), -1, -1, -500, 500},
      // trunc(-v) is -trunc(v), and the smallest extent keeps the mirror's sign.
      {Pane(640, 480, 177.78f, false), -1, -1, -237, 177},
      {Pane(200, 200, 0.4f, true), -1, -1, -1, 1},
      {Pane(200, 200, 0, true), -1, 1, -1, -1},
  };
  for (const MirrorCase& c : cases) {
    // These rows have no name, so the signs and expected extents identify the failing one.
    SCOPED_TRACE(std::to_string(c.mirrorX) + " " + std::to_string(c.mirrorY) + " extents " +
                 std::to_string(c.windowExtentX) + " " + std::to_string(c.windowExtentY));
    const PaneMapping mapping = ComputePaneMapping(c.request);
    const DeviceMapping mirrored = mapping.Mirrored(c.mirrorX, c.mirrorY);
    EXPECT_EQ(mirrored.windowExtentX, c.windowExtentX);
    EXPECT_EQ(mirrored.windowExtentY, c.windowExtentY);
    EXPECT_EQ(mirrored.windowOriginX, 0);
    EXPECT_EQ(mirrored.windowOriginY, 0);
    // An unchanged viewport makes the mirror turn about its origin. In the 200 wide pane with
    // extent 800, x = 400 lands on 100 + 100 = 200, and mirrored on 100 - 100 = 0.
    EXPECT_EQ(mirrored.viewportOriginX, mapping.device.viewportOriginX);
    EXPECT_EQ(mirrored.viewportOriginY, mapping.device.viewportOriginY);
    EXPECT_EQ(mirrored.viewportExtentX, mapping.device.viewportExtentX);
    EXPECT_EQ(mirrored.viewportExtentY, mapping.device.viewportExtentY);
  }
}

}  // namespace
}  // namespace quillora
