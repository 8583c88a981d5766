// printer_choice.h: choosing where a drawing is printed: the system's printers or a PDF file, through the print dialog.
#pragma once

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace quillora {

class Scrawlet;

// Sets the printer up for the system's default printer when there is one, then runs the print
// dialog (which also offers printing to a PDF file) on it. Returns whether the user chose to
// print; Cancel prints nothing. A PDF file printed afterwards carries the program printed in its
// document information (CarryProgramInPrintedPdf).
bool ChoosePrinter(QWidget* parent, QPrinter& printer);

// Answers in place of the dialog while set (headless tests), setting the printer up as the user
// would; an empty hook shows the dialog again.
// A printer that wrote a PDF file: the file rewritten carrying the scrawlet's program, as
// PdfCarrying adds it. Any other device, and a file that cannot be read or replaced, is left as
// it is: the document was printed either way.
void CarryProgramInPrintedPdf(QPagedPaintDevice& device, const Scrawlet& scrawlet);

using PrinterChoiceHook = std::function<bool(QPrinter& printer)>;
void SetPrinterChoiceHook(PrinterChoiceHook hook);

}  // namespace quillora
