// dialog_number.cpp: reading a dialog edit's number, and telling the user when it holds none.
#include "settings/dialogs/dialog_number.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/show_message.h"

namespace quillora {

std::optional<int16_t> DialogNumber(const QString& text) {
  const QString number = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == u'-' || number[i] == u'+')) negative = number[i++] == u'-';
  if (i == number.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < number.size(); ++i) {
    if (number[i] < u'0' || number[i] > u'9') return std::nullopt;
    // Past 16 bits it only has to stay past them.
    value = std::min<int64_t>(value * 10 + (number[i].unicode() - u'0'), 1'000'000);
  }
  if (negative) value = -value;
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

std::string NotANumberMessage(const QString& name, const QString& text) {
  const QString shown = text.trimmed();
  return (name + QStringLiteral(" must be a whole number; ") +
          (shown.isEmpty() ? QStringLiteral("it is empty.") : QStringLiteral("\"%1\" is not one.").arg(shown)))
      .toStdString();
}

std::optional<int16_t> ReadNumberField(QWidget& dialog, const DialogNumberField& field) {
  const std::optional<int16_t> number = DialogNumber(field.edit->text());
  if (number) return number;
  ShowMessage(NotANumberMessage(field.name, field.edit->text()), dialog.windowTitle().toStdString(),
              MB_OK | MB_ICONEXCLAMATION);
  field.edit->setFocus(Qt::OtherFocusReason);
  field.edit->selectAll();
  return std::nullopt;
}

}  // namespace quillora
