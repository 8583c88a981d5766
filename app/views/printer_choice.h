// printer_choice.h: choosing where a drawing is printed: the system's printers or a PDF file, through the print dialog.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace quillora {

// Sets the printer up for the system's default printer when there is one, then runs the print
// dialog (which also offers printing to a PDF file) on it. Returns whether the user chose to
// print; Cancel prints nothing.
bool ChoosePrinter(QWidget* parent, QPrinter& printer);

// Answers in place of the dialog while set (headless tests), setting the printer up as the user
// would; an empty hook shows the dialog again.
using PrinterChoiceHook = std::function<bool(QPrinter& printer)>;
void SetPrinterChoiceHook(PrinterChoiceHook hook);

}  // namespace quillora
