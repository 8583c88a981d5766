// print_mapping.h: how a printed page maps a scrawlet: the view's window extents, fitted and centred on the page.
#pragma once

#include "drawing/pane_mapping.h"

namespace quillora {

// The page as the printer reports it: its printable area in millimetres and in device pixels.
struct PageMetrics {
  int widthMillimetres = 0, heightMillimetres = 0;
  int widthPixels = 0, heightPixels = 0;
};

// A page with no area cannot take a drawing.
bool PageCanPrint(const PageMetrics& page);

// The mapping of a printed drawing. The window extents are the view's own (its client size,
// Scale and Warp to window, as the view maps them); the viewport keeps the view's proportions
// and fills the page width when the view is wider than the paper (in millimetres), else the
// page height; it is centred on the page. The client size must be positive and the page must be
// able to print.
PaneMapping ComputePrintMapping(const PaneMappingRequest& view, const PageMetrics& page);

}  // namespace quillora
