// printer_choice.cpp: the print dialog over the system's default printer.
#include "app/views/printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "engine/regular_file.h"
#include "engine/scrawlet.h"
#include "platform/atomic_file.h"
#include "platform/carried_program.h"
#include "platform/print_scrawlet.h"

namespace quillora {

namespace {
PrinterChoiceHook& Hook() {
  static PrinterChoiceHook hook;
  return hook;
}
}  // namespace

void SetPrinterChoiceHook(PrinterChoiceHook hook) { Hook() = std::move(hook); }

void CarryProgramInPrintedPdf(QPagedPaintDevice& device, const Scrawlet& scrawlet) {
  const auto* printer = dynamic_cast<const QPrinter*>(&device);
  if (printer == nullptr || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
    return;
  const std::string path = printer->outputFileName().toStdString();
  std::string document;
  if (!ReadRegularFile(path, document, kMaxCarryingPictureBytes).Ok()) return;
  if (const auto carrying = PdfCarrying(document, CarriedProgramOf(scrawlet))) WriteFileAtomically(path, *carrying);
}

bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
  SetPrintedHook(CarryProgramInPrintedPdf);
  if (Hook()) return Hook()(printer);
  const QPrinterInfo preferred = QPrinterInfo::defaultPrinter();
  if (!preferred.isNull()) printer.setPrinterName(preferred.printerName());
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Scrawlet"));
  // One drawing on one page: there are no pages to choose.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quillora
