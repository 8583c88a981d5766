// print_scrawlet.cpp: one scrawlet drawn through the painter surface onto a printer's page.
#include "platform/print_scrawlet.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "drawing/evaluator.h"
#include "platform/painter_surface.h"

namespace quillora {

PageMetrics PageMetricsOf(const QPaintDevice& device) {
  return {device.widthMM(), device.heightMM(), device.width(), device.height()};
}

namespace {

PrintedHook& Printed() {
  static PrintedHook hook;
  return hook;
}

}  // namespace

void SetPrintedHook(PrintedHook hook) { Printed() = std::move(hook); }

PrintResult PrintScrawlet(QPagedPaintDevice& device, Scrawlet& scrawlet, const PrintRequest& request) {
  const PageMetrics page = PageMetricsOf(device);
  if (!PageCanPrint(page)) return PrintResult::kDeviceNotCapable;
  // Beginning the painter starts the document; ending it finishes the page and the document.
  QPainter painter;
  if (!painter.begin(&device)) return PrintResult::kDeviceNotCapable;
  const PaneMapping mapping = ComputePrintMapping(request.view, page);
  {
    PainterSurface::Options options;
    options.fullScreen = true;  // printed as the expanded view draws: under Full Screen Timeout
    options.color = 0;          // black
    PainterSurface surface(painter, mapping.device, options);
    DrawOptions draw;
    draw.params = request.params;
    draw.clock = request.clock;
    Draw(scrawlet, surface, draw);
  }
  painter.end();
  if (Printed()) Printed()(device, scrawlet);
  return PrintResult::kPrinted;
}

}  // namespace quillora
