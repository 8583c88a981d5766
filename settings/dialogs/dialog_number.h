// dialog_number.h: the signed decimal number a dialog's edit holds, and the refusal of an edit that holds none.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace quillora {

// The edit's text as a signed decimal number: blanks, an optional sign, digits, blanks. A text
// that is anything else (empty, letters, "12ab") is not a number and gives nothing. Numbers beyond
// the 16-bit range saturate to it, as the settings file's integer reader does (99999 gives 32767).
std::optional<int16_t> DialogNumber(const QString& text);

// A number edit of a dialog, and what the dialog's messages call it ("Scale").
struct DialogNumberField {
  QLineEdit* edit;
  QString name;
};

// What "400v" typed for a field called name is told: "Scale must be a whole number; "400v" is not
// one."
std::string NotANumberMessage(const QString& name, const QString& text);

// The field's number. When its text is not one, the user is told so in a box titled with the
// dialog's caption, the focus goes to the field with its text selected, and nothing is given:
// the dialog stays open for the correction.
std::optional<int16_t> ReadNumberField(QWidget& dialog, const DialogNumberField& field);

}  // namespace quillora
