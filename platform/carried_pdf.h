// carried_pdf.h: PDF: the program in the document information, added by an incremental update.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/carried_read.h"

namespace quillora {

// The picture's bytes with the program added (PDF document information through an incremental update). Text that is not
// UTF-8, and control characters but tab, line feed and carriage return, are carried as U+FFFD. Nothing when the bytes
// are not such a picture.
std::optional<std::string> PdfCarrying(std::string_view pdf, const CarriedProgram& carried);
// The program the picture's bytes carry; problems name the picture by name.
CarriedRead CarriedProgramInPdf(std::string_view bytes, const std::string& name);

}  // namespace quillora
