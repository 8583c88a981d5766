// dialog_number.h: the signed decimal number a dialog's edit holds.
#pragma once

#include <QString>
#include <cstdint>

namespace quillora {

// The edit's text as a signed decimal number: blanks, an optional sign, digits, blanks. A text
// that is anything else (empty, letters, "12ab") is not a number and gives 0. Numbers beyond the
// 16-bit range saturate to it, as the settings file's integer reader does (99999 gives 32767).
int16_t DialogNumber(const QString& text);

}  // namespace quillora
