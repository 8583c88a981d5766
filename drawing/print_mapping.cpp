// print_mapping.cpp: fitting the view's drawing to the printed page.
#include "drawing/print_mapping.h"

#include <algorithm>
#include <cstdint>

namespace quillora {

bool PageCanPrint(const PageMetrics& page) {
  return page.widthMillimetres > 0 && page.heightMillimetres > 0 && page.widthPixels > 0 && page.heightPixels > 0;
}

PaneMapping ComputePrintMapping(const PaneMappingRequest& view, const PageMetrics& page) {
  PaneMappingRequest request = view;
  request.expanded = true;  // the printed drawing is the expanded view's, mapped as at rest
  request.clientWidth = std::max(view.clientWidth, 1);
  request.clientHeight = std::max(view.clientHeight, 1);
  PaneMapping mapping = ComputePaneMapping(request);

  const int64_t w = request.clientWidth, h = request.clientHeight;
  const int64_t pageWidth = std::max(page.widthPixels, 1), pageHeight = std::max(page.heightPixels, 1);
  // The view is wider than the paper when w / h > width / height in millimetres, compared
  // exactly: in whole quotients a 16:9 view and a landscape page would both come to 1, and
  // filling the page height would then push the drawing off both sides of the paper.
  const int64_t paperWidth = std::max(page.widthMillimetres, 1), paperHeight = std::max(page.heightMillimetres, 1);
  const bool viewIsWider = w * paperHeight > h * paperWidth;
  DeviceMapping& device = mapping.device;
  if (viewIsWider) {
    device.viewportExtentX = static_cast<int>(pageWidth);
    device.viewportExtentY = static_cast<int>(std::max<int64_t>(pageWidth * h / w, 1));
  } else {
    device.viewportExtentX = static_cast<int>(std::max<int64_t>(pageHeight * w / h, 1));
    device.viewportExtentY = static_cast<int>(pageHeight);
  }
  device.viewportOriginX = static_cast<int>(pageWidth / 2);
  device.viewportOriginY = static_cast<int>(pageHeight / 2);
  return mapping;
}

}  // namespace quillora
