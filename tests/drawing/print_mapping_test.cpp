// print_mapping_test.cpp: the printed page's window extents and the viewport fitted and centred on the page.
#include "drawing/print_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora {
namespace {

PaneMappingRequest View(int width, int height, float scale, bool warp) {
  PaneMappingRequest request;
  request.clientWidth = width;
  request.clientHeight = height;
  request.scale = scale;
  request.warpToWindow = warp;
  return request;
}

struct Case {
  std::string name;
  PaneMappingRequest view;
  PageMetrics page;
  int windowExtentX, windowExtentY;
  int viewportExtentX, viewportExtentY;
  int viewportOriginX, viewportOriginY;
};

TEST(PrintMapping, FitsTheViewToThePageAndCentresIt) {
  const PageMetrics portrait{200, 250, 800, 1000};
  const PageMetrics a4Landscape{297, 210, 3508, 2480};
  const std::vector<Case> cases = {
      // 640 x 480 is wider than 200 x 250 mm: the drawing fills the page width.
      {"wide view, portrait page", View(640, 480, 400, false), portrait, 533, -400, 800, 600, 400, 500},
      {"warped", View(640, 480, 400, true), portrait, 400, -400, 800, 600, 400, 500},
      // 480 x 640 is narrower than the paper: it fills the page height.
      {"tall view, portrait page", View(480, 640, 400, false), portrait, 400, -533, 750, 1000, 400, 500},
      // 600 x 640 (0.94) is wider than 200 x 250 (0.8), although both whole quotients are 0.
      {"nearly square view, portrait page", View(600, 640, 400, false), portrait, 400, -426, 800, 853, 400, 500},
      // 16:9 on landscape A4 (1.41): both whole quotients are 1, and still the width is filled.
      {"16:9 view, landscape page", View(1920, 1080, 400, false), a4Landscape, 711, -400, 3508, 1973, 1754, 1240},
      {"same shape as the paper", View(400, 500, 400, false), portrait, 400, -500, 800, 1000, 400, 500},
      {"zoomed view", View(640, 480, 177.78f, false), portrait, 237, -177, 800, 600, 400, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeviceMapping device = ComputePrintMapping(c.view, c.page).device;
    EXPECT_EQ(device.windowExtentX, c.windowExtentX);
    EXPECT_EQ(device.windowExtentY, c.windowExtentY);
    EXPECT_EQ(device.windowOriginX, 0);
    EXPECT_EQ(device.windowOriginY, 0);
    EXPECT_EQ(device.viewportExtentX, c.viewportExtentX);
    EXPECT_EQ(device.viewportExtentY, c.viewportExtentY);
    EXPECT_EQ(device.viewportOriginX, c.viewportOriginX);
    EXPECT_EQ(device.viewportOriginY, c.viewportOriginY);
    // The drawing never leaves the page.
    EXPECT_LE(device.viewportExtentX, c.page.widthPixels);
    EXPECT_LE(device.viewportExtentY, c.page.heightPixels);
  }
}

TEST(PrintMapping, MirroredPassesKeepThePageViewport) {
  const PaneMapping mapping = ComputePrintMapping(View(640, 480, 400, false), {200, 250, 800, 1000});
  const DeviceMapping flipped = mapping.Mirrored(-1, 1);
  EXPECT_EQ(flipped.windowExtentX, -533);
  EXPECT_EQ(flipped.windowExtentY, -400);
  EXPECT_EQ(flipped.viewportExtentX, 800);
  EXPECT_EQ(flipped.viewportExtentY, 600);
  EXPECT_EQ(flipped.viewportOriginX, 400);
  EXPECT_EQ(flipped.viewportOriginY, 500);
}

TEST(PrintMapping, PagesWithoutAreaCannotPrint) {
  EXPECT_TRUE(PageCanPrint({200, 250, 800, 1000}));
  EXPECT_FALSE(PageCanPrint({0, 250, 800, 1000}));
  EXPECT_FALSE(PageCanPrint({200, 0, 800, 1000}));
  EXPECT_FALSE(PageCanPrint({200, 250, 0, 1000}));
  EXPECT_FALSE(PageCanPrint({200, 250, 800, -1}));
  // An empty view still maps to something on a page that can print.
  const DeviceMapping device = ComputePrintMapping(View(0, 0, 400, false), {200, 250, 800, 1000}).device;
  EXPECT_GT(device.viewportExtentX, 0);
  EXPECT_GT(device.viewportExtentY, 0);
}

}  // namespace
}  // namespace quillora
