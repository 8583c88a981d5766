// print_scrawlet.h: printing one scrawlet's drawing on a page, as the expanded view prints it.
#pragma once

#include <functional>

#include "drawing/pane_mapping.h"
#include "drawing/print_mapping.h"

class QPagedPaintDevice;
class QPaintDevice;

namespace quillora {

class BreedParams;
class Scrawlet;
class TickClock;

// The name every printed document carries (the printer queue's job name, the PDF's title).
inline constexpr const char* kPrintDocumentName = "Quillora";

// What the printed drawing depends on besides its scrawlet.
struct PrintRequest {
  PaneMappingRequest view;              // the view's client size, Scale and Warp to window
  const BreedParams* params = nullptr;  // null: the program's own parameters
  TickClock* clock = nullptr;           // null: the real clock
};

// The page a device offers: its printable area in millimetres and in device pixels.
PageMetrics PageMetricsOf(const QPaintDevice& device);

enum class PrintResult {
  kPrinted,
  kDeviceNotCapable,  // the device cannot start a page (no printer, an unwritable file, no area)
};

// Prints the drawing as one page of one document: the view's window extents, the viewport
// fitted and centred on the page (ComputePrintMapping), a black first pen of width 1 and a black
// brush, and the drawing run through the painter surface as the expanded view runs it, under
// Full Screen Timeout. Nothing is printed when the device is not capable.
PrintResult PrintScrawlet(QPagedPaintDevice& device, Scrawlet& scrawlet, const PrintRequest& request);

// Runs after every document PrintScrawlet finished, with its device and scrawlet: the windows'
// printing sets one that gives a PDF file printed to the program it carries. An empty hook runs
// nothing.
using PrintedHook = std::function<void(QPagedPaintDevice& device, const Scrawlet& scrawlet)>;
void SetPrintedHook(PrintedHook hook);

}  // namespace quillora
