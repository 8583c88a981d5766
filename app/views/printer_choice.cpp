// printer_choice.cpp: the print dialog over the system's default printer.
#include "app/views/printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace quillora {

namespace {
PrinterChoiceHook& Hook() {
  static PrinterChoiceHook hook;
  return hook;
}
}  // namespace

void SetPrinterChoiceHook(PrinterChoiceHook hook) { Hook() = std::move(hook); }

bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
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
